#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/app/ErrorBox.h"

namespace {
// A box nobody answers.
void waitForever(const std::string&) {
    for (;;) pause();
}

// Where the box's process is told, for the test whose process is `test`.
std::filesystem::path showerPidFile(pid_t test) {
    return std::filesystem::temp_directory_path() / ("verbolune-error-box-" + std::to_string(test));
}

// A box shown the way SDL shows it on X11: from a child process that waits for an answer.
void waitForeverInAChild(const std::string&) {
    const pid_t child = fork();
    if (child == 0) {
        for (;;) pause();
    }
    std::ofstream(showerPidFile(getppid())) << child;  // the death test runs in a child of the test
    for (;;) pause();
}

// Whether the process is gone (an ended one its parent has not collected counts as gone).
bool gone(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidField, name, state;
    return !(stat >> pidField >> name >> state) || state == "Z";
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

TEST(ErrorBoxDeathTest, TheProcessShowingTheBoxEndsWithTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::filesystem::path told = showerPidFile(getpid());
    EXPECT_EXIT(
        {
            terminateSoon(SIGTERM);
            ErrorBox::show("le livre est introuvable", -1, &waitForeverInAChild);
        },
        testing::ExitedWithCode(255), "");
    pid_t shower = 0;
    ASSERT_TRUE(std::ifstream(told) >> shower);
    for (int i = 0; i < 200 && !gone(shower); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(gone(shower)) << "the box's process " << shower << " outlived the program";
    if (!gone(shower)) kill(shower, SIGKILL);
    std::filesystem::remove(told);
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
