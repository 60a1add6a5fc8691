#pragma once
#include <memory>

struct SDL_Renderer;
struct SDL_Texture;
class Texture;
class TexturePool;

// The GPU copy of a root texture's pixels for one SDL renderer, made on first use, in a texture
// of the renderer's pool (which may be bigger than the picture: the picture fills its top-left
// corner, and uScale, vScale map the root's texture coordinates onto it). Pixels are
// premultiplied by their alpha, so that linear filtering does not darken the edges of
// transparent pictures. A renderer releases its GPU textures before it is destroyed; a released
// one no longer belongs to any renderer and is made again (from the pixels its texture kept)
// if its texture is drawn later.
class GpuTexture {
public:
    // Uploads root's pixels into a texture of pool; sdlTexture() is null when that failed.
    // Throws std::logic_error when root let its pixels go after an upload to another renderer.
    GpuTexture(SDL_Renderer* renderer, const std::shared_ptr<TexturePool>& pool, const Texture& root);
    ~GpuTexture();
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    SDL_Texture* sdlTexture() const { return mTexture; }
    float uScale() const { return mUScale; }
    float vScale() const { return mVScale; }
    bool belongsTo(const SDL_Renderer* renderer) const { return mRenderer && mRenderer == renderer; }
    // Takes the pixels root changed since it last took them.
    void refresh(const Texture& root);
    // Hands the texture back to its pool.
    void release();

private:
    SDL_Renderer* mRenderer;
    std::weak_ptr<TexturePool> mPool;  // gone with its renderer, after every release
    SDL_Texture* mTexture = nullptr;
    float mUScale = 1.0f, mVScale = 1.0f;
};
