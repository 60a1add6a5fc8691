// The floor of the start-up measurement as a program of its own: StartupFloor with the assets
// beside the program, then a window that stays until it is closed.
#include <SDL2/SDL.h>

#include <cstdio>
#include <exception>
#include <string>

#include "startup/StartupFloor.h"

int main() {
    char* base = SDL_GetBasePath();
    const std::string root = base ? base : "./";
    SDL_free(base);
    try {
        StartupFloor floor(root);
        for (SDL_Event event; SDL_WaitEvent(&event) && event.type != SDL_QUIT;) {
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Error: %s\n", error.what());
        return 1;
    }
    return 0;
}
