#include "platform/app/Sys.h"

#include <SDL.h>

#include <filesystem>

std::string Sys::programDirectory() {
    if (char* base = SDL_GetBasePath()) {
        std::string dir(base);
        SDL_free(base);
        return dir;
    }
    // SDL could not tell (unusual platform): fall back to the current directory.
    std::string dir = std::filesystem::current_path().string();
    return dir.ends_with('/') ? dir : dir + "/";
}
