/*
 * Packs rectangles bottom-left on a skyline of horizontal segments. packWidth takes the rectangles
 * in the given order, puts each at the segment start where its top ends lowest, then raises the
 * skyline under it. pack runs packWidth for each power-of-two width and keeps the layout of least
 * area.
 */
#include "SkylinePacker.h"

#include <algorithm>
#include <climits>

std::optional<SkylinePacker::Layout> SkylinePacker::pack(const std::vector<Size>& sizes, int maxSide) {
    std::optional<Layout> best;
    // Widths run 64, 128 and so on up to maxSide. With maxSide below 64 none is tried and nothing
    // is returned.
    for (int width = 64; width <= maxSide; width *= 2) {
        auto layout = packWidth(sizes, width);
        if (!layout || layout->height > maxSide) continue;
        // The area is computed in 64 bits, so large sides cannot overflow an int.
        const long long area = static_cast<long long>(layout->width) * layout->height;
        // The strict less-than keeps the earlier, narrower width on a tie.
        if (!best || area < static_cast<long long>(best->width) * best->height) best = std::move(layout);
    }
    return best;
}

std::optional<SkylinePacker::Layout> SkylinePacker::packWidth(const std::vector<Size>& sizes, int width) {
    Layout layout{width, 0, {}};
    layout.placements.reserve(sizes.size());
    // The skyline's segments are in x order, touch each other and together cover 0 to width.
    std::vector<Segment> skyline{{0, 0, width}};
    for (const Size& size : sizes) {
        // Segment 0 starts at x 0, so any rectangle that passes this check has at least one
        // candidate and bestTop gets set.
        if (size.width > width || size.width <= 0 || size.height <= 0) return std::nullopt;
        int bestTop = INT_MAX, bestX = 0, bestY = 0;
        for (std::size_t i = 0; i < skyline.size(); ++i) {
            const int x = skyline[i].x;
            // Segments are in x order, so once a start overflows, every later start does too.
            if (x + size.width > width) break;
            int y = 0;
            // The rectangle rests on the highest segment it spans.
            for (std::size_t j = i; j < skyline.size() && skyline[j].x < x + size.width; ++j)
                y = std::max(y, skyline[j].y);
            // The strict less-than keeps the leftmost position among equal tops.
            if (y + size.height < bestTop) {
                bestTop = y + size.height;
                bestX = x;
                bestY = y;
            }
        }
        layout.placements.push_back({bestX, bestY});
        layout.height = std::max(layout.height, bestTop);

        // Raise the skyline under the new rectangle: cut the segments it covers.
        const int right = bestX + size.width;
        std::vector<Segment> next;
        next.reserve(skyline.size() + 2);
        bool inserted = false;
        // Segments wholly left or right of the rectangle are kept. A covered segment keeps only
        // its parts outside bestX to right, and the new segment is inserted once, in x order. For
        // example, {0,0,64} with a 7x7 rectangle at 0 becomes {0,7,7},{7,0,57}.
        for (const Segment& s : skyline) {
            const int sRight = s.x + s.width;
            if (sRight <= bestX || s.x >= right) {
                if (s.x >= right && !inserted) {
                    next.push_back({bestX, bestTop, size.width});
                    inserted = true;
                }
                next.push_back(s);
                continue;
            }
            if (s.x < bestX) next.push_back({s.x, s.y, bestX - s.x});
            if (!inserted) {
                next.push_back({bestX, bestTop, size.width});
                inserted = true;
            }
            if (sRight > right) next.push_back({right, s.y, sRight - right});
        }
        if (!inserted) next.push_back({bestX, bestTop, size.width});
        skyline.clear();
        // Joining neighbours of equal height keeps the skyline short and gives wider rectangles
        // one segment to rest on.
        for (const Segment& s : next) {
            if (!skyline.empty() && skyline.back().y == s.y) skyline.back().width += s.width;
            else skyline.push_back(s);
        }
    }
    return layout;
}
