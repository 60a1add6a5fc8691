/*
 * Builds the smallest start-up that shows the game's first picture. The constructor starts two SDL
 * threads decoding the atlas pictures and meanwhile opens video, window and renderer. It then
 * joins each thread, uploads the surface as a texture, frees the surface and presents one frame.
 * The destructor releases textures, renderer and window, then quits the video subsystem.
 */
#include "startup/StartupFloor.h"

#include <SDL2/SDL_image.h>

#include <stdexcept>

namespace {
// One thread's job: the file is set before the thread starts, and the surface is written by the
// thread and read only after joining it.
struct Decode {
    std::string file;
    SDL_Surface* surface = nullptr;
};

// Leaves surface null when loading fails; the constructor checks that after joining.
int decode(void* job) {
    auto& decode = *static_cast<Decode*>(job);
    decode.surface = IMG_Load(decode.file.c_str());
    return 0;
}

void fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }
}  // namespace

StartupFloor::StartupFloor(const std::string& assetRoot) {
    Decode jobs[2] = {{assetRoot + "assets/textures/atlas01.png"}, {assetRoot + "assets/textures/atlas02.png"}};
    // Decoding overlaps window and renderer creation.
    SDL_Thread* threads[2] = {SDL_CreateThread(&decode, "floor", &jobs[0]), SDL_CreateThread(&decode, "floor", &jobs[1])};

    // The game's window: 900 x 900, resizable, OpenGL with a stencil buffer, no vsync.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("video");
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    mWindow = SDL_CreateWindow("Verbolune", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 900, 900,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!mWindow) fail("window");
    mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED);
    if (!mRenderer) fail("renderer");

    for (int i = 0; i < 2; ++i) {
        // Joining before reading jobs[i].surface ensures the thread has finished writing it.
        SDL_WaitThread(threads[i], nullptr);
        if (!jobs[i].surface) throw std::runtime_error("cannot decode " + jobs[i].file);
        mTextures[i] = SDL_CreateTextureFromSurface(mRenderer, jobs[i].surface);
        SDL_FreeSurface(jobs[i].surface);
        if (!mTextures[i]) fail("texture");
    }
    // The window's background, then the first sheet over all of it, both sheets uploaded.
    SDL_SetRenderDrawColor(mRenderer, 0x23, 0x20, 0x3D, 255);
    SDL_RenderClear(mRenderer);
    // With no blending the first sheet's pixels replace the background outright over the whole
    // target. The second sheet goes into an 8 x 8 corner, so both textures are drawn in the one
    // presented frame.
    SDL_SetTextureBlendMode(mTextures[0], SDL_BLENDMODE_NONE);
    SDL_RenderCopy(mRenderer, mTextures[0], nullptr, nullptr);
    SDL_Rect corner{0, 0, 8, 8};
    SDL_RenderCopy(mRenderer, mTextures[1], nullptr, &corner);
    SDL_RenderPresent(mRenderer);
}

StartupFloor::~StartupFloor() {
    for (SDL_Texture* texture : mTextures)
        if (texture) SDL_DestroyTexture(texture);
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mWindow) SDL_DestroyWindow(mWindow);
    // Balances the SDL_InitSubSystem call in the constructor.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
