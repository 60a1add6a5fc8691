#include "platform/render/FramePlanner.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

// Whether every point of box lies in the union of covers[from...]. The parts of box that a cover
// leaves are tried against the covers after it; past a budget of tries the answer is no.
bool hidden(const WindowBox& box, const std::vector<WindowBox>& covers, std::size_t from, int& budget) {
    if (--budget < 0)
        return false;
    for (std::size_t i = from; i < covers.size(); ++i) {
        const WindowBox& c = covers[i];
        if (c.left >= box.right || c.right <= box.left || c.top >= box.bottom || c.bottom <= box.top)
            continue;
        if (c.left <= box.left && c.top <= box.top && c.right >= box.right && c.bottom >= box.bottom)
            return true;
        const float left = std::max(box.left, c.left), right = std::min(box.right, c.right);
        return (box.left >= c.left || hidden({box.left, box.top, c.left, box.bottom}, covers, i + 1, budget)) &&
               (box.right <= c.right || hidden({c.right, box.top, box.right, box.bottom}, covers, i + 1, budget)) &&
               (box.top >= c.top || hidden({left, box.top, right, c.top}, covers, i + 1, budget)) &&
               (box.bottom <= c.bottom || hidden({left, c.bottom, right, box.bottom}, covers, i + 1, budget));
    }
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

// The box around quads [from, to), or nothing.
std::optional<WindowBox> boundsOf(const std::vector<WindowQuad>& quads, std::size_t from, std::size_t to) {
    std::optional<WindowBox> box;
    for (std::size_t i = from; i < to; ++i)
        box = box ? box->joinedWith(quads[i].bounds()) : quads[i].bounds();
    return box;
}

// The whole pixels of clip that box reaches (every pixel whose centre it can hold).
SDL_Rect pixelsOf(const std::optional<WindowBox>& box, const SDL_Rect& clip) {
    if (!box)
        return SDL_Rect{clip.x, clip.y, 0, 0};
    const int left = std::clamp(static_cast<int>(std::floor(box->left)), clip.x, clip.x + clip.w);
    const int top = std::clamp(static_cast<int>(std::floor(box->top)), clip.y, clip.y + clip.h);
    const int right = std::clamp(static_cast<int>(std::ceil(box->right)), left, clip.x + clip.w);
    const int bottom = std::clamp(static_cast<int>(std::ceil(box->bottom)), top, clip.y + clip.h);
    return SDL_Rect{left, top, right - left, bottom - top};
}

}  // namespace

bool FramePlanner::Setting::operator==(const Setting& other) const {
    return background == other.background && stageColor == other.stageColor && windowWidth == other.windowWidth &&
           windowHeight == other.windowHeight && std::memcmp(&viewPort, &other.viewPort, sizeof viewPort) == 0 &&
           std::memcmp(&clip, &other.clip, sizeof clip) == 0;
}

void FramePlanner::setCaching(bool on) {
    mCaching = on;
    mCacheValid = mCacheValid && on;
}

void FramePlanner::begin(const Setting& setting) {
    mSetting = setting;
    mQuads.clear();
    mStageEnded = false;
}

void FramePlanner::endStage() {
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
    for (std::size_t i = to; i-- > from;) {
        const WindowQuad& quad = mQuads[i];
        const WindowBox box = quad.bounds();
        int budget = 256;
        if (box.right <= clip.x || box.bottom <= clip.y || box.left >= clip.x + clip.w || box.top >= clip.y + clip.h ||
            hidden(box, covers, 0, budget)) {
            drawn[i] = false;
            continue;
        }
        if (quad.coverRight > quad.coverLeft && quad.coverBottom > quad.coverTop)
            covers.push_back({quad.coverLeft, quad.coverTop, quad.coverRight, quad.coverBottom});
    }
}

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

    const bool cacheHolds = mCacheValid && mCacheSetting == mSetting && mCached.size() <= stage &&
                            commonStart(mQuads, mCached.size(), mCached, mCached.size()) == mCached.size();
    if (mCaching && still > (cacheHolds ? mCached.size() : 0)) {
        leaveOutHidden(0, still, plan.drawn);
        // Copying the cache shades its region (the still quads and the viewport's fill) pixel for
        // pixel, which costs no more than drawing as many pixels of pictures: worth it when the
        // still quads draw at least that many, and over enough of the window to pay for reading
        // it back and for a draw call of its own.
        std::optional<WindowBox> region = boundsOf(mQuads, 0, still);
        if (mSetting.stageColor != mSetting.background) {
            const SDL_FRect& v = mSetting.viewPort;
            region = region->joinedWith({v.x, v.y, v.x + v.w, v.y + v.h});
        }
        const double window = static_cast<double>(mSetting.windowWidth) * mSetting.windowHeight;
        if (drawnArea(still, plan.drawn) >= region->area() && region->area() >= window / 4) {
            planRebuild(still, cacheHolds, plan);
            mCacheRegion = pixelsOf(region, mSetting.clip);
            plan.region = mCacheRegion;
            leaveOutHidden(still, mQuads.size(), plan.drawn);
            return plan;
        }
        std::fill(plan.drawn.begin(), plan.drawn.end(), true);
    }
    if (cacheHolds) {
        plan.cached = mCached.size();
        plan.region = mCacheRegion;
        std::fill(plan.drawn.begin(), plan.drawn.begin() + static_cast<std::ptrdiff_t>(plan.cached), false);
    }
    leaveOutHidden(plan.cached, mQuads.size(), plan.drawn);
    return plan;
}

void FramePlanner::planRebuild(std::size_t still, bool cacheHolds, Plan& plan) {
    plan.cached = still;
    plan.rebuild = true;
    plan.keep = SDL_Rect{0, 0, mSetting.windowWidth, mSetting.windowHeight};
    if (mCacheValid && mCacheSetting == mSetting) {
        // The cache differs from the new start only where the quads of either past their common
        // first ones lie.
        const std::size_t same = commonStart(mQuads, still, mCached, mCached.size());
        const std::optional<WindowBox> before = boundsOf(mCached, same, mCached.size()),
                                       after = boundsOf(mQuads, same, still);
        plan.keep = pixelsOf(before && after ? before->joinedWith(*after) : before ? before : after, mSetting.clip);
        // A cache that holds just the first quads of the new start is the window's ground.
        if (cacheHolds)
            plan.fromCache = mCached.size();
    }
    mCached.assign(mQuads.begin(), mQuads.begin() + static_cast<std::ptrdiff_t>(still));
    mCacheSetting = mSetting;
    mCacheValid = true;
}

