#include <gtest/gtest.h>

#include "platform/textures/AssetManager.h"

namespace {
// A debug build's asset store prints a line per asset (about a hundred per start-up): in the
// test log they would bury what a failing test printed.
class QuietAssets : public ::testing::Environment {
public:
    void SetUp() override { AssetManager::sLog = nullptr; }
};

const auto* const kQuiet = ::testing::AddGlobalTestEnvironment(new QuietAssets);
}  // namespace
