#include "platform/app/ErrorBox.h"

#include <SDL.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace {
volatile std::sig_atomic_t sExitCode = -1;
pid_t sShower = 0;  // the process that shows the box

void endAtOnce(int) { _exit(sExitCode); }

// SDL shows the box from a child process on X11 (a program on Wayland): it must not outlive
// the program when a termination request ends it, leaving the box on screen for ever.
void endWithTheShower() {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != sShower) _exit(1);  // it ended before the line above
}

void showSdlBox(const std::string& message) {
    // Fails at once when there is no display to show it on.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", message.c_str(), nullptr);
}
}  // namespace

void ErrorBox::show(const std::string& message, int exitCode) { show(message, exitCode, &showSdlBox); }

void ErrorBox::show(const std::string& message, int exitCode, Box box) {
    std::fprintf(stderr, "Error: %s\n", message.c_str());
    std::fflush(stderr);
    sExitCode = exitCode;
    static const bool watched = pthread_atfork(nullptr, nullptr, &endWithTheShower) == 0;
    (void)watched;
    sShower = getpid();
    std::signal(SIGTERM, &endAtOnce);
    std::signal(SIGINT, &endAtOnce);
    box(message);
}
