#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "harness/GameFixture.h"

class DisposalTest;

// One row of the disposal table: something is disposed or let go while a juggler, a timer, a
// sound channel or a dispatch still holds work for it. The row builds the situation in the
// running game, lets time pass, and checks with EXPECT_* that the callbacks that must run did
// and the others did not. Under AddressSanitizer a callback that reaches freed memory fails the
// row by itself.
//
// Each module adds its rows in a file of its own:
//   const DisposalRow kRows[] = {{"what happens", [](DisposalTest& t) { ... }}, ...};
//   INSTANTIATE_TEST_SUITE_P(Module, DisposalTest, ::testing::ValuesIn(kRows), DisposalRow::name);
struct DisposalRow {
    std::string label;
    std::function<void(DisposalTest&)> run;

    // gtest wants names of letters, digits and underscores.
    static std::string name(const ::testing::TestParamInfo<DisposalRow>& info) {
        std::string out;
        for (char c : info.param.label) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return out;
    }
    friend std::ostream& operator<<(std::ostream& os, const DisposalRow& row) { return os << row.label; }
};

// The real game booted to its cover, with a blank scene shown so that the root runs the game
// clock and the game juggler every frame, as it does for the book.
class DisposalTest : public GameFixture, public ::testing::WithParamInterface<DisposalRow> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        boot();
        mScene = std::make_shared<ProbeScene>();
        root().mCurrentScene = mScene;
        root().addChild(mScene);
    }

public:
    // Where a row puts its display objects.
    Scene& scene() { return *mScene; }
    // Real frames of the loop for ms of game time.
    void advance(double ms) { harness->advanceTime(ms); }
    using GameFixture::harness;
    using GameFixture::menu;
    using GameFixture::root;

private:
    std::shared_ptr<ProbeScene> mScene;
};
