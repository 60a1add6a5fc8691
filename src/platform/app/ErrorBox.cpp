#include "app/ErrorBox.h"

#include <SDL.h>

#include <cstdio>

void ErrorBox::show(const std::string& message) {
    std::fprintf(stderr, "Error: %s\n", message.c_str());
    std::fflush(stderr);
    // Without a display the box cannot open; stderr has the message already.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", message.c_str(), nullptr);
}
