#pragma once
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

// SDL textures kept for reuse, in a few sizes. Mesa's software GL keeps some memory for every
// texture it ever made, even once destroyed, so a renderer that makes a texture for each text it
// draws keeps growing chapter after chapter; textures handed back here are handed out again
// instead. Small pictures get a texture of the next pool size up (a power of two, or one and a
// half times one); big ones (the sheets) get one of their own size, destroyed when handed back.
class TexturePool {
public:
    // The largest side a pooled texture has; anything bigger is made to measure.
    static constexpr int kLargestSide = 1024;
    // Free textures beyond this many bytes are destroyed when handed back.
    static constexpr std::size_t kMaxFreeBytes = 16u << 20;

    explicit TexturePool(SDL_Renderer* renderer);
    // Destroys the free textures; the renderer must still be alive.
    ~TexturePool();
    TexturePool(const TexturePool&) = delete;
    TexturePool& operator=(const TexturePool&) = delete;

    // A static RGBA32 texture of at least width × height, its real size in textureWidth and
    // textureHeight; null when SDL can make none. Its pixels are whatever its last user left.
    SDL_Texture* take(int width, int height, int& textureWidth, int& textureHeight);
    // Ends a use of a texture take() handed out.
    void giveBack(SDL_Texture* texture);

    // The pool size a side of the given length goes into, or the length itself when too big.
    static int poolSide(int length);
    std::size_t freeTextures() const;

private:
    SDL_Renderer* mRenderer;
    std::map<std::pair<int, int>, std::vector<SDL_Texture*>> mFree;
    std::size_t mFreeBytes = 0;
};
