#include "app/ErrorBox.h"

#include <SDL.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace {
volatile std::sig_atomic_t sExitCode = -1;

void endAtOnce(int) { _exit(sExitCode); }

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
    std::signal(SIGTERM, &endAtOnce);
    std::signal(SIGINT, &endAtOnce);
    box(message);
}
