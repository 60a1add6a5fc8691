#pragma once
#include <SDL2/SDL.h>

#include <string>

// The least a program must do to show the game's first picture: open the game's window with
// its GPU renderer while two threads decode the two atlas pictures, upload them and present a
// frame showing one. The reference the game's start-up is measured against.
class StartupFloor {
public:
    // assetRoot: the folder holding "assets/". Throws std::runtime_error when a step fails.
    explicit StartupFloor(const std::string& assetRoot);
    ~StartupFloor();
    StartupFloor(const StartupFloor&) = delete;
    StartupFloor& operator=(const StartupFloor&) = delete;

    SDL_Window* window() const { return mWindow; }
    SDL_Renderer* renderer() const { return mRenderer; }

private:
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    SDL_Texture* mTextures[2] = {nullptr, nullptr};
};
