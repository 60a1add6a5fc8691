#pragma once
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/WindowQuad.h"

// Decides, before anything is drawn, how little of a frame needs drawing: nothing when it is the
// frame shown last; never a quad that lies wholly under later opaque ones; and, once the frame's
// first quads have stayed the same for three frames, not those either: they are drawn once into a
// picture of the whole window (the cache), which is then copied in their place. When the still
// start changes, only the part of the window where the cache differs from it is read again.
class FramePlanner {
public:
    // What the frame draws under its quads.
    struct Setting {
        std::uint32_t background = 0, stageColor = 0;  // 0xRRGGBB
        int windowWidth = 0, windowHeight = 0;
        SDL_FRect viewPort{};  // filled with the stage colour
        SDL_Rect clip{};       // the viewport rounded outwards to whole pixels: nothing lands outside
        bool operator==(const Setting& other) const;
    };
    // How to draw the frame.
    struct Plan {
        std::size_t cached = 0;  // quads [0, cached) come from the cache
        bool rebuild = false;    // the cache is made again from them first:
        std::size_t fromCache = 0;  // the window starts as the cache, which holds quads [0, fromCache),
        SDL_Rect keep{};            // and the part of it that changes is read into the cache
        std::vector<bool> drawn;    // per quad: drawn (into the cache or the window), or left out
    };

    // Off, no cache is planned (the renderer has none).
    void setCaching(bool on);
    // Starts a frame.
    void begin(const Setting& setting);
    void add(const WindowQuad& quad) { mQuads.push_back(quad); }
    // The quads so far are the stage's; those after (an overlay) stay out of the cache.
    void endStage();
    std::size_t stageEnd() const { return mStageEnded ? mStageEnd : mQuads.size(); }
    const Setting& setting() const { return mSetting; }
    const std::vector<WindowQuad>& quads() const { return mQuads; }

    // The frame is the one shown last, and the window still shows it.
    bool unchanged() const;
    // The window lost its picture (exposed, resized, a new context): the next frame is drawn
    // whatever it holds, and the cache is drawn again.
    void invalidate();
    // How to draw the frame; a cache it plans to draw is taken as drawn.
    Plan plan();
    // The frame was presented: the next one is compared with it.
    void shown();

private:
    // Leaves out the quads of [from, to) hidden under later ones of the same range, or outside
    // the clip.
    void leaveOutHidden(std::size_t from, std::size_t to, std::vector<bool>& drawn) const;
    double drawnArea(std::size_t to, const std::vector<bool>& drawn) const;
    // Plans the cache made again from quads [0, still).
    void planRebuild(std::size_t still, bool cacheHolds, Plan& plan);

    bool mCaching = true;
    Setting mSetting;
    std::vector<WindowQuad> mQuads;
    std::size_t mStageEnd = 0;
    bool mStageEnded = false;

    Setting mShownSetting;
    std::vector<WindowQuad> mShown;
    bool mShownValid = false;

    std::vector<WindowQuad> mLastPlanned;  // the stage's quads of the frame planned last
    std::size_t mLastCommon = 0;           // how many first quads it had in common with the one before

    Setting mCacheSetting;
    std::vector<WindowQuad> mCached;  // what the cache holds, when valid (the frame may depart from it)
    bool mCacheValid = false;
};
