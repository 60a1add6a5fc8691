#pragma once

struct SDL_Renderer;
struct SDL_Texture;
class Texture;

// The GPU copy of a root texture's pixels for one SDL renderer, made on first use. Pixels are
// premultiplied by their alpha, so that linear filtering does not darken the edges of
// transparent pictures. A renderer releases its GPU textures before it is destroyed; a released
// one no longer belongs to any renderer and is made again (from the pixels its texture kept)
// if its texture is drawn later.
class GpuTexture {
public:
    // Uploads root's pixels; sdlTexture() is null when the upload failed. Throws
    // std::logic_error when root let its pixels go after an upload to another renderer.
    GpuTexture(SDL_Renderer* renderer, const Texture& root);
    ~GpuTexture();
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    SDL_Texture* sdlTexture() const { return mTexture; }
    bool belongsTo(const SDL_Renderer* renderer) const { return mRenderer && mRenderer == renderer; }
    void release();

private:
    SDL_Renderer* mRenderer;
    SDL_Texture* mTexture = nullptr;
};
