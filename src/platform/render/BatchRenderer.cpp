/*
 * Draws a frame of quads through SDL's geometry calls with premultiplied alpha. beginFrame maps
 * stage to window and sets up the planner, addQuad turns each quad into a WindowQuad with
 * premultiplied colour, opacity and cover rectangle, and endFrame closes the stage. present() or
 * readPixels() then run drawFrame once: it copies the kept still part or clears the ground,
 * rebuilds the kept part when the plan asks, and draws the rest in batches from BatchOrder, one
 * flush per batch. An SDL event watch marks the window as lost, and present() then has the planner
 * redraw everything.
 */
#include "platform/render/BatchRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/render/GpuTexture.h"
#include "platform/render/TexturePool.h"
#include "platform/textures/Texture.h"

namespace {

// Premultiplied "over": source plus destination times one minus source alpha, for colour and alpha
// alike; it matches the premultiplied vertex colours addQuad makes.
SDL_BlendMode premultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Picks the 8 bits at shift from 0xRRGGBB: 16 red, 8 green, 0 blue.
Uint8 channel(std::uint32_t rgb, int shift) { return static_cast<Uint8>((rgb >> shift) & 0xFF); }

// Whether every pixel a quad of texture draws is opaque: the texture's pixels and, as linear
// filtering reads them too, the ones just around it. Beyond the picture's left and top edges the
// GPU repeats the edge pixels; beyond its right and bottom ones lies the pool texture's cleared
// margin, unless the picture fills its GPU texture.
bool drawsOpaque(const Texture& texture, const GpuTexture& gpu) {
    using Beyond = Texture::Beyond;
    // Left and top need only not be NotOpaque, since the repeated edge pixels are themselves
    // inside.
    const Texture::Opacity& o = texture.opacity();
    return o.inside && o.left != Beyond::NotOpaque && o.top != Beyond::NotOpaque &&
           (o.right == Beyond::Opaque || (o.right == Beyond::PictureEdge && gpu.uScale() == 1.0f)) &&
           (o.bottom == Beyond::Opaque || (o.bottom == Beyond::PictureEdge && gpu.vScale() == 1.0f));
}

// For an unrotated quad whose colour is opaque, the window rectangle it paints opaque: its own,
// less the half texel at each side where linear filtering reaches outside the picture (and a
// little more, for rounding).
void setCover(WindowQuad& quad, const Texture* texture) {
    // Window positions of the four corners; cover is set only when the quad is axis-aligned,
    // upright or turned a quarter.
    const SDL_FPoint &a = quad.corners[0].position, &b = quad.corners[1].position, &c = quad.corners[2].position,
                     &d = quad.corners[3].position;
    // Top edge a-b and bottom edge c-d level, and sides a-c and b-d plumb.
    const bool upright = a.y == b.y && c.y == d.y && a.x == c.x && b.x == d.x;
    // The same with the quad turned: a-b and c-d are vertical.
    const bool turned = a.x == b.x && c.x == d.x && a.y == c.y && b.y == d.y;
    // Any other rotation leaves the cover fields as they were.
    if (!upright && !turned)
        return;
    // Without a texture only edge rounding matters: 1/64 pixel.
    float inset = 1.0f / 64;
    if (texture) {
        // A texture with clear pixels inside has no opaque rectangle to give.
        if (!texture->opacity().inside)
            return;
        const Texture& root = texture->root();
        // The smaller span of the quad in texels, from its texture coordinates and the root
        // picture's size.
        const float texels = std::min(std::abs(quad.corners[1].tex_coord.x - quad.corners[0].tex_coord.x) * root.pixelWidth(),
                                      std::abs(quad.corners[2].tex_coord.y - quad.corners[0].tex_coord.y) * root.pixelHeight());
        const float pixels = std::max(std::max(a.x, d.x) - std::min(a.x, d.x), std::max(a.y, d.y) - std::min(a.y, d.y));
        // Half a texel in window pixels plus 1/16: 32 texels drawn over 64 pixels give 0.5 * 64 /
        // 32 + 0.0625 = 1.0625. The 1e-3 floor stops a zero span dividing by zero.
        inset = 0.5f * pixels / std::max(texels, 1e-3f) + 1.0f / 16;
    }
    // The window rectangle shrunk by inset on every side.
    quad.coverLeft = std::min(a.x, d.x) + inset;
    quad.coverTop = std::min(a.y, d.y) + inset;
    quad.coverRight = std::max(a.x, d.x) - inset;
    quad.coverBottom = std::max(a.y, d.y) - inset;
}

}  // namespace

BatchRenderer::BatchRenderer(SDL_Window* window) {
    // SDL's software renderer has no premultiplied blending: the pages would not draw, so it
    // is no way out (a render driver hint can still hand it over: it is refused then too).
    mRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!mRenderer)
        throw std::runtime_error(std::string("no accelerated renderer (OpenGL is needed): ") + SDL_GetError());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(mRenderer, &info);
    // A renderer that is not accelerated is destroyed here, as the destructor does not run after a
    // throw from the constructor.
    if (!(info.flags & SDL_RENDERER_ACCELERATED)) {
        SDL_DestroyRenderer(mRenderer);
        throw std::runtime_error(std::string("no accelerated renderer (OpenGL is needed): SDL gave its \"") + info.name +
                                 "\" renderer");
    }
    // The smaller side limit, checked against both sides of a picture in gpuTextureFor.
    mLargestTexture = std::min(info.max_texture_width, info.max_texture_height);
    mWindowId = SDL_GetWindowID(window);
    mPool = std::make_shared<TexturePool>(mRenderer);
    // Room for 1024 quads: four vertices and six indices each.
    mVertices.reserve(4096);
    mIndices.reserve(6144);
    // Taken off first thing in the destructor, so it never sees a renderer that is gone.
    SDL_AddEventWatch(&BatchRenderer::watchEvents, this);
}

// The watch goes first, so no event reaches a half-destroyed object.
BatchRenderer::~BatchRenderer() {
    SDL_DelEventWatch(&BatchRenderer::watchEvents, this);
    // Each GpuTexture still held elsewhere is released while the renderer and pool still exist.
    for (auto& weak : mGpuTextures)
        if (auto gpu = weak.lock())
            gpu->release();
    mPool.reset();
    if (mCache)
        SDL_DestroyTexture(mCache);
    // The renderer goes last, after every texture made with it.
    SDL_DestroyRenderer(mRenderer);
}

// Only sets mWindowLost, which present() reads and clears with exchange.
int BatchRenderer::watchEvents(void* renderer, SDL_Event* event) {
    auto* self = static_cast<BatchRenderer*>(renderer);
    const bool windowEvent = event->type == SDL_WINDOWEVENT && event->window.windowID == self->mWindowId &&
                             (event->window.event == SDL_WINDOWEVENT_EXPOSED || event->window.event == SDL_WINDOWEVENT_SHOWN ||
                              event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                              event->window.event == SDL_WINDOWEVENT_RESTORED);
    // An exposed, shown, resized or restored window, or a reset of targets or device, may have
    // lost what was on screen or in render targets.
    if (windowEvent || event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
        self->mWindowLost = true;
    return 0;
}

void BatchRenderer::beginFrame(std::uint32_t background, const Rectangle& viewPort, double stageWidth,
                               double stageHeight, std::uint32_t stageColor) {
    // Later addQuad calls use this mapping from stage to window coordinates.
    mMapping = ViewMapping(viewPort, stageWidth, stageHeight);
    mFrameDrawn = false;
    FramePlanner::Setting setting;
    // Only the 24 colour bits count; anything above is dropped.
    setting.background = background & 0xFFFFFF;
    setting.stageColor = stageColor & 0xFFFFFF;
    SDL_GetRendererOutputSize(mRenderer, &setting.windowWidth, &setting.windowHeight);
    setting.viewPort = SDL_FRect{static_cast<float>(viewPort.x), static_cast<float>(viewPort.y),
                                 static_cast<float>(viewPort.width), static_cast<float>(viewPort.height)};
    // The clip rectangle takes whole pixels: the viewport's edges are rounded outwards.
    const int left = static_cast<int>(std::floor(viewPort.x));
    const int top = static_cast<int>(std::floor(viewPort.y));
    const int right = static_cast<int>(std::ceil(viewPort.x + viewPort.width));
    const int bottom = static_cast<int>(std::ceil(viewPort.y + viewPort.height));
    // A negative size becomes an empty clip.
    setting.clip = SDL_Rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    mPlanner.begin(setting);
}

const GpuTexture* BatchRenderer::gpuTextureFor(const Texture& root) {
    // A picture gets a new GpuTexture when it has none or when its texture was made by another
    // renderer.
    if (!root.gpu || !root.gpu->belongsTo(mRenderer)) {
        // Such a picture would silently not draw.
        if (mLargestTexture > 0 && std::max(root.pixelWidth(), root.pixelHeight()) > mLargestTexture)
            throw std::runtime_error("a picture of " + std::to_string(root.pixelWidth()) + " x " +
                                     std::to_string(root.pixelHeight()) + " pixels, larger than this GPU's largest texture (" +
                                     std::to_string(mLargestTexture) + " on a side)");
        root.gpu = std::make_shared<GpuTexture>(mRenderer, mPool, root);
        // Drops the entries of GpuTextures already freed before adding the new one, so the list
        // does not grow with dead entries.
        std::erase_if(mGpuTextures, [](const std::weak_ptr<GpuTexture>& w) { return w.expired(); });
        mGpuTextures.push_back(root.gpu);
    }
    // Called on every use, whether the GpuTexture is new or kept.
    root.gpu->refresh(root);
    return root.gpu.get();
}

void BatchRenderer::addQuad(const Texture* texture, const QuadVertex (&corners)[4], std::uint32_t color,
                            float alpha) {
    // A fully clear quad adds nothing to the plan.
    if (alpha <= 0.0f)
        return;
    WindowQuad quad;
    float uScale = 1.0f, vScale = 1.0f;
    const GpuTexture* gpu = nullptr;
    if (texture) {
        const Texture& root = texture->root();
        if (!root.hasPicture())
            return;  // a texture without pixels (sizes only) draws as nothing
        gpu = gpuTextureFor(root);
        quad.texture = gpu->sdlTexture();
        // No SDL texture to draw from: the quad is dropped.
        if (!quad.texture)
            return;
        quad.picture = root.serial();
        uScale = gpu->uScale();
        vScale = gpu->vScale();
    }
    const float a = std::min(alpha, 1.0f);
    // Colours are premultiplied by alpha: 0xFF8000 at alpha 0.5 gives (128, 64, 0, 128).
    const SDL_Color c{static_cast<Uint8>(channel(color, 16) * a + 0.5f), static_cast<Uint8>(channel(color, 8) * a + 0.5f),
                      static_cast<Uint8>(channel(color, 0) * a + 0.5f), static_cast<Uint8>(255.0f * a + 0.5f)};
    // Stage positions go to window pixels; texture coordinates are scaled into the part of the GPU
    // texture the picture fills.
    for (int i = 0; i < 4; ++i)
        quad.corners[i] = SDL_Vertex{{mMapping.windowX(corners[i].x), mMapping.windowY(corners[i].y)}, c,
                                     {corners[i].u * uScale, corners[i].v * vScale}};
    // Only a fully opaque colour may draw unblended or give a cover rectangle; other quads keep
    // WindowQuad's defaults.
    if (c.a == 255) {
        quad.opaque = !texture || drawsOpaque(*texture, *gpu);
        setCover(quad, texture);
    }
    mPlanner.add(quad);
}

// Marks where the stage's quads end; quads added after it are drawn after the stage in drawFrame.
void BatchRenderer::endFrame() { mPlanner.endStage(); }

void BatchRenderer::keepCache(const SDL_Rect& part) {
    const FramePlanner::Setting& setting = mPlanner.setting();
    // A cache of another size than the window is freed and remade.
    if (mCache && (mCacheWidth != setting.windowWidth || mCacheHeight != setting.windowHeight)) {
        SDL_DestroyTexture(mCache);
        mCache = nullptr;
    }
    if (!mCache) {
        // Streaming, so it can be locked and filled from the window's pixels.
        mCache = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   setting.windowWidth, setting.windowHeight);
        mCacheWidth = setting.windowWidth;
        mCacheHeight = setting.windowHeight;
        // Copied whole, pixel for pixel, over everything.
        SDL_SetTextureBlendMode(mCache, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(mCache, SDL_ScaleModeNearest);
    }
    // An empty part only makes sure the cache texture exists.
    if (part.w <= 0 || part.h <= 0)
        return;
    void* pixels = nullptr;
    int pitch = 0;
    // The read covers part whatever the clip; the clip is put back on every path.
    SDL_RenderSetClipRect(mRenderer, nullptr);
    // Window pixels are read straight into the locked part of the cache.
    const bool kept = mCache && SDL_LockTexture(mCache, &part, &pixels, &pitch) == 0;
    if (kept) {
        const bool read = SDL_RenderReadPixels(mRenderer, &part, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
        SDL_UnlockTexture(mCache);
        if (read) {
            // Running total of pixels read back into the cache.
            mCachePixelsRead += static_cast<std::int64_t>(part.w) * part.h;
            SDL_RenderSetClipRect(mRenderer, &setting.clip);
            return;
        }
    }
    // The frame draws on all the same; the next ones draw whole.
    if (mErrorChecking)
        std::fprintf(stderr, "BatchRenderer: the window's still part cannot be kept: %s\n", SDL_GetError());
    // From now on the planner plans without a kept part.
    mPlanner.setCaching(false);
    SDL_RenderSetClipRect(mRenderer, &setting.clip);
}

// Clears the whole window to the background and fills the viewport unblended with the stage colour
// when it differs.
void BatchRenderer::drawGround(const FramePlanner::Setting& setting) {
    SDL_RenderSetClipRect(mRenderer, nullptr);
    SDL_SetRenderDrawColor(mRenderer, channel(setting.background, 16), channel(setting.background, 8),
                           channel(setting.background, 0), 255);
    SDL_RenderClear(mRenderer);
    SDL_RenderSetClipRect(mRenderer, &setting.clip);
    if (setting.stageColor == setting.background)
        return;
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mRenderer, channel(setting.stageColor, 16), channel(setting.stageColor, 8),
                           channel(setting.stageColor, 0), 255);
    SDL_RenderFillRectF(mRenderer, &setting.viewPort);
}

void BatchRenderer::drawFrame() {
    const FramePlanner::Plan plan = mPlanner.plan();
    const FramePlanner::Setting& setting = mPlanner.setting();
    const std::size_t stageEnd = mPlanner.stageEnd();
    mDrawCalls = 0;
    // The kept picture stands in for the ground when the plan uses it as it is or rebuilds on top
    // of it; otherwise the frame starts from a bare ground.
    if (plan.cached > 0 && (!plan.rebuild || plan.fromCache > 0)) {
        SDL_RenderSetClipRect(mRenderer, nullptr);
        SDL_RenderCopy(mRenderer, mCache, nullptr, nullptr);
        ++mDrawCalls;
        SDL_RenderSetClipRect(mRenderer, &setting.clip);
    } else {
        drawGround(setting);
    }
    if (plan.rebuild) {
        // The still start is drawn in the window as ever, then kept: a picture drawn into a
        // target texture instead would differ in a few pixels by a shade, as GL lays a
        // target's rows the other way round.
        drawQuads(plan.fromCache, plan.cached, plan.drawn);
        keepCache(plan.keep);
    }
    // The rest of the stage, above the still part.
    drawQuads(plan.cached, stageEnd, plan.drawn);
    const int stageCalls = mDrawCalls;
    drawQuads(stageEnd, mPlanner.quads().size(), plan.drawn);
    // Draw calls after the stage end are left out of the count.
    mDrawCalls = stageCalls;
    // present() and readPixels() both check this, so a frame is drawn at most once per beginFrame.
    mFrameDrawn = true;
}

void BatchRenderer::drawQuads(std::size_t from, std::size_t to, const std::vector<bool>& drawn) {
    const std::vector<WindowQuad>& quads = mPlanner.quads();
    mOrder.clear();
    mOrdered.clear();
    // Only quads the plan marks drawn are batched; mOrdered maps each add number back to its quad.
    for (std::size_t i = from; i < to; ++i)
        if (drawn[i]) {
            mOrder.add(quads[i].texture, quads[i].opaque, quads[i].bounds());
            mOrdered.push_back(i);
        }
    for (std::size_t b = 0; b < mOrder.batchCount(); ++b) {
        const BatchOrder::Batch& batch = mOrder.batch(b);
        for (const std::size_t added : batch.quads) {
            const WindowQuad& quad = quads[mOrdered[added]];
            const int base = static_cast<int>(mVertices.size());
            mVertices.insert(mVertices.end(), std::begin(quad.corners), std::end(quad.corners));
            // Two triangles per quad, over corners 0-1-2 and 1-3-2.
            const int corners[6] = {base, base + 1, base + 2, base + 1, base + 3, base + 2};
            mIndices.insert(mIndices.end(), corners, corners + 6);
        }
        // All quads of a batch share one texture, so the first quad's stands for the batch; flush
        // empties the buffers for the next batch.
        flush(quads[mOrdered[batch.quads.front()]].texture, batch.opaque);
    }
}

void BatchRenderer::flush(SDL_Texture* texture, bool opaque) {
    if (mIndices.empty())
        return;
    const SDL_BlendMode blend = opaque ? SDL_BLENDMODE_NONE : premultipliedBlend();
    // Blending goes on the texture when there is one, else on the renderer for untextured
    // geometry.
    if (texture)
        SDL_SetTextureBlendMode(texture, blend);
    else
        SDL_SetRenderDrawBlendMode(mRenderer, blend);
    const int result = SDL_RenderGeometry(mRenderer, texture, mVertices.data(), static_cast<int>(mVertices.size()),
                                          mIndices.data(), static_cast<int>(mIndices.size()));
    // A failed draw is only reported; it is still counted and its vertices are dropped.
    if (result != 0 && mErrorChecking)
        std::fprintf(stderr, "BatchRenderer: SDL_RenderGeometry failed: %s\n", SDL_GetError());
    ++mDrawCalls;
    mVertices.clear();
    mIndices.clear();
}

void BatchRenderer::present() {
    // A lost window makes the planner forget what is on screen, so the next frame is drawn whole.
    if (mWindowLost.exchange(false))
        mPlanner.invalidate();
    // Nothing new to show: no draw and no present.
    if (mPlanner.unchanged())
        return;
    if (!mFrameDrawn)
        drawFrame();
    // The clip is cleared before presenting.
    SDL_RenderSetClipRect(mRenderer, nullptr);
    SDL_RenderPresent(mRenderer);
    ++mPresented;
    // Tells the planner the planned frame is now on screen.
    mPlanner.shown();
}

std::vector<std::uint8_t> BatchRenderer::readPixels(int& width, int& height) {
    // The same frame present() would draw, drawn once if not done yet.
    if (!mFrameDrawn)
        drawFrame();
    SDL_RenderSetClipRect(mRenderer, nullptr);
    width = height = 0;
    SDL_GetRendererOutputSize(mRenderer, &width, &height);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    // Rows of width * 4 bytes, RGBA byte order.
    if (SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) {
        if (mErrorChecking)
            std::fprintf(stderr, "BatchRenderer: SDL_RenderReadPixels failed: %s\n", SDL_GetError());
        // On failure both sizes are 0 and the vector is empty.
        width = height = 0;
        pixels.clear();
    }
    return pixels;
}
