#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <cstring>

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

    // Draws the same pixels (what it hides follows from these).
    bool sameAs(const WindowQuad& other) const {
        return texture == other.texture && picture == other.picture && opaque == other.opaque &&
               std::memcmp(corners, other.corners, sizeof corners) == 0;
    }
};
