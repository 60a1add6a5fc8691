#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/ErrorBox.h"

namespace {
// A box nobody answers.
void waitForever(const std::string&) {
    for (;;) pause();
}

void terminateSoon(int signal) {
    std::thread([signal] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        kill(getpid(), signal);
    }).detach();
}
}  // namespace

TEST(ErrorBoxDeathTest, TerminationWhileTheBoxWaitsEndsTheProcessWithTheExitCode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int signal : {SIGTERM, SIGINT}) {
        EXPECT_EXIT(
            {
                terminateSoon(signal);
                ErrorBox::show("le livre est introuvable", -1, &waitForever);
            },
            testing::ExitedWithCode(255), "Error: le livre est introuvable")
            << signal;
    }
}

TEST(ErrorBox, MessageGoesToStderrBeforeTheBox) {
    testing::internal::CaptureStderr();
    static std::string shown;
    ErrorBox::show("page manquante", -1, [](const std::string& message) { shown = message; });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: page manquante\n");
    EXPECT_EQ(shown, "page manquante");
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
}
