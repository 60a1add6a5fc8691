/*
 * Decides how each frame is drawn from the window-space quads gathered for it: begin() clears them
 * and takes the frame's setting, endStage() marks where the stage's quads end, and plan() then
 * chooses, per quad, whether it is drawn. It finds the still start by comparing the stage's quads
 * with those planned for the last frame, and decides whether a cache of that start is reused,
 * rebuilt or ignored. Quads wholly under later opaque covers, or outside the clip, are left out.
 * shown() records the frame so that unchanged() can tell when the next one is identical;
 * invalidate() forgets both that record and the cache.
 */
#include "platform/render/FramePlanner.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Whether every point of box lies in the union of covers[from...]. The parts of box that a cover
// leaves are tried against the covers after it; past a budget of tries the answer is no.
bool hidden(const WindowBox& box, const std::vector<WindowBox>& covers, std::size_t from, int& budget) {
    // The budget is shared by the whole recursion; once it is spent the box counts as visible, so
    // it is drawn rather than wrongly dropped.
    if (--budget < 0)
        return false;
    for (std::size_t i = from; i < covers.size(); ++i) {
        const WindowBox& c = covers[i];
        if (c.left >= box.right || c.right <= box.left || c.top >= box.bottom || c.bottom <= box.top)
            continue;
        if (c.left <= box.left && c.top <= box.top && c.right >= box.right && c.bottom >= box.bottom)
            return true;
        // The top and bottom strips span only the columns c overlaps, so they do not repeat the
        // side strips.
        const float left = std::max(box.left, c.left), right = std::min(box.right, c.right);
        // The parts of box outside c are tried against the later covers only. Example: box 0..10
        // by 0..10 and c 5..20 by -5..20 leave only the left strip 0..5 to hide.
        return (box.left >= c.left || hidden({box.left, box.top, c.left, box.bottom}, covers, i + 1, budget)) &&
               (box.right <= c.right || hidden({c.right, box.top, box.right, box.bottom}, covers, i + 1, budget)) &&
               (box.top >= c.top || hidden({left, box.top, right, c.top}, covers, i + 1, budget)) &&
               (box.bottom <= c.bottom || hidden({left, c.bottom, right, box.bottom}, covers, i + 1, budget));
    }
    // No cover touches the box, so part of it shows.
    return false;
}

// How many first quads of a and b are the same, among a's first aCount and b's first bCount.
std::size_t commonStart(const std::vector<WindowQuad>& a, std::size_t aCount, const std::vector<WindowQuad>& b,
                        std::size_t bCount) {
    const std::size_t n = std::min(aCount, bCount);
    std::size_t i = 0;
    while (i < n && a[i].sameAs(b[i]))
        ++i;
    return i;
}

bool sameQuads(const std::vector<WindowQuad>& a, const std::vector<WindowQuad>& b) {
    return a.size() == b.size() && commonStart(a, a.size(), b, b.size()) == a.size();
}

}  // namespace

bool FramePlanner::Setting::operator==(const Setting& other) const {
    return background == other.background && stageColor == other.stageColor && windowWidth == other.windowWidth &&
           windowHeight == other.windowHeight && std::memcmp(&viewPort, &other.viewPort, sizeof viewPort) == 0 &&
           std::memcmp(&clip, &other.clip, sizeof clip) == 0;
}

void FramePlanner::setCaching(bool on) {
    mCaching = on;
    // Turning caching off drops the cache; turning it back on does not revive it.
    mCacheValid = mCacheValid && on;
}

void FramePlanner::begin(const Setting& setting) {
    mSetting = setting;
    mQuads.clear();
    mStageEnded = false;
}

void FramePlanner::endStage() {
    // Only the first call in a frame sets the stage end.
    if (mStageEnded)
        return;
    mStageEnd = mQuads.size();
    mStageEnded = true;
}

bool FramePlanner::unchanged() const {
    return mShownValid && mSetting == mShownSetting && sameQuads(mQuads, mShown);
}

void FramePlanner::invalidate() {
    mShownValid = false;
    mCacheValid = false;
}

void FramePlanner::shown() {
    mShown = mQuads;
    mShownSetting = mSetting;
    mShownValid = true;
}

void FramePlanner::leaveOutHidden(std::size_t from, std::size_t to, std::vector<bool>& drawn) const {
    const SDL_Rect& clip = mSetting.clip;
    std::vector<WindowBox> covers;
    // Walks from the topmost quad down, so covers hold only quads painted after quad i.
    for (std::size_t i = to; i-- > from;) {
        const WindowQuad& quad = mQuads[i];
        const WindowBox box = quad.bounds();
        // Each quad gets its own budget of 256 tries.
        int budget = 256;
        if (box.right <= clip.x || box.bottom <= clip.y || box.left >= clip.x + clip.w || box.top >= clip.y + clip.h ||
            hidden(box, covers, 0, budget)) {
            drawn[i] = false;
            continue;
        }
        // Only a quad with a non-empty opaque area can hide the ones under it.
        if (quad.coverRight > quad.coverLeft && quad.coverBottom > quad.coverTop)
            covers.push_back({quad.coverLeft, quad.coverTop, quad.coverRight, quad.coverBottom});
    }
}

// Overlapping quads are counted once each, so the sum can exceed the window's area.
double FramePlanner::drawnArea(std::size_t to, const std::vector<bool>& drawn) const {
    double area = 0;
    for (std::size_t i = 0; i < to; ++i)
        if (drawn[i]) {
            const WindowBox box = mQuads[i].bounds();
            area += static_cast<double>(box.right - box.left) * (box.bottom - box.top);
        }
    return area;
}

FramePlanner::Plan FramePlanner::plan() {
    Plan plan;
    plan.drawn.assign(mQuads.size(), true);
    const std::size_t stage = stageEnd();
    const std::size_t common = commonStart(mQuads, stage, mLastPlanned, mLastPlanned.size());
    // The first quads that stayed the same over the last three frames.
    const std::size_t still = std::min(common, mLastCommon);
    mLastCommon = common;
    mLastPlanned.assign(mQuads.begin(), mQuads.begin() + static_cast<std::ptrdiff_t>(stage));

    // The cache is usable when its quads open the stage under the same setting.
    const bool cacheHolds = mCacheValid && mCacheSetting == mSetting && mCached.size() <= stage &&
                            commonStart(mQuads, mCached.size(), mCached, mCached.size()) == mCached.size();
    // A new cache is considered only when the still start reaches past what the cache already
    // holds.
    if (mCaching && still > (cacheHolds ? mCached.size() : 0)) {
        leaveOutHidden(0, still, plan.drawn);
        // Copying the cache shades the whole window: worth it only for more than that.
        if (drawnArea(still, plan.drawn) > static_cast<double>(mSetting.windowWidth) * mSetting.windowHeight) {
            planRebuild(still, cacheHolds, plan);
            leaveOutHidden(still, mQuads.size(), plan.drawn);
            return plan;
        }
        // Restores the marks that the trial leaveOutHidden cleared.
        std::fill(plan.drawn.begin(), plan.drawn.end(), true);
    }
    if (cacheHolds) {
        plan.cached = mCached.size();
        // The cached quads come from the cache copy, so none of them is drawn again.
        std::fill(plan.drawn.begin(), plan.drawn.begin() + static_cast<std::ptrdiff_t>(plan.cached), false);
    }
    leaveOutHidden(plan.cached, mQuads.size(), plan.drawn);
    return plan;
}

void FramePlanner::planRebuild(std::size_t still, bool cacheHolds, Plan& plan) {
    const int width = mSetting.windowWidth, height = mSetting.windowHeight;
    plan.cached = still;
    plan.rebuild = true;
    // Without an old cache of this setting, the whole window is read back.
    plan.keep = SDL_Rect{0, 0, width, height};
    if (mCacheValid && mCacheSetting == mSetting) {
        // The cache differs from the new start only where the quads of either past their common
        // first ones lie.
        const std::size_t same = commonStart(mQuads, still, mCached, mCached.size());
        bool any = false;
        WindowBox changed;
        auto widen = [&](const WindowQuad& quad) {
            const WindowBox box = quad.bounds();
            changed = any ? changed.joinedWith(box) : box;
            any = true;
        };
        std::for_each(mCached.begin() + static_cast<std::ptrdiff_t>(same), mCached.end(), widen);
        std::for_each(mQuads.begin() + static_cast<std::ptrdiff_t>(same), mQuads.begin() + static_cast<std::ptrdiff_t>(still),
                      widen);
        // Whole pixels round every pixel centre the quads can reach.
        const int left = std::clamp(static_cast<int>(std::floor(changed.left)), 0, width);
        const int top = std::clamp(static_cast<int>(std::floor(changed.top)), 0, height);
        const int right = std::clamp(static_cast<int>(std::ceil(changed.right)), left, width);
        const int bottom = std::clamp(static_cast<int>(std::ceil(changed.bottom)), top, height);
        plan.keep = SDL_Rect{left, top, right - left, bottom - top};
        // A cache that holds just the first quads of the new start is the window's ground.
        if (cacheHolds)
            plan.fromCache = mCached.size();
    }
    // The cache now stands for the still start, under this setting.
    mCached.assign(mQuads.begin(), mQuads.begin() + static_cast<std::ptrdiff_t>(still));
    mCacheSetting = mSetting;
    mCacheValid = true;
}

