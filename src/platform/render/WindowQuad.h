#pragma once
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

// A rectangle in window pixels.
struct WindowBox {
    float left = 0, top = 0, right = 0, bottom = 0;

    // Whether the two share a point, their edges included.
    bool touches(const WindowBox& other) const {
        return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
    }
    // The smallest box around both.
    WindowBox joinedWith(const WindowBox& other) const {
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
};

// A quad as the window's renderer draws it: corners in window pixels (top-left, top-right,
// bottom-left, bottom-right) with premultiplied colours and coordinates in its GPU texture.
struct WindowQuad {
    SDL_Texture* texture = nullptr;  // null: a plain colour
    // The root texture's serial (0 for a plain colour): an SDL texture can come back from its
    // pool for another picture.
    std::uint64_t picture = 0;
    SDL_Vertex corners[4]{};
    // Every pixel it draws gets alpha 255: it needs no blending.
    bool opaque = false;
    // Every pixel whose centre lies in this window rectangle is painted opaque by it; empty
    // (right <= left) when that is known of none.
    float coverLeft = 0, coverTop = 0, coverRight = 0, coverBottom = 0;

    // The smallest box around its corners.
    WindowBox bounds() const {
        WindowBox box{corners[0].position.x, corners[0].position.y, corners[0].position.x, corners[0].position.y};
        for (const SDL_Vertex& v : corners)
            box = box.joinedWith({v.position.x, v.position.y, v.position.x, v.position.y});
        return box;
    }

    // Draws the same pixels (what it hides follows from these).
    bool sameAs(const WindowQuad& other) const {
        return texture == other.texture && picture == other.picture && opaque == other.opaque &&
               std::memcmp(corners, other.corners, sizeof corners) == 0;
    }
};
