#pragma once
#include <optional>
#include <vector>

// Places rectangles in a sheet of fixed width, each as low as it goes and then as far left
// (bottom-left skyline). The caller decides the order; the result depends on nothing else.
class SkylinePacker {
public:
    struct Size {
        int width;
        int height;
    };
    struct Placement {
        int x;
        int y;
    };
    struct Layout {
        int width;
        int height;  // the lowest sheet height that holds every rectangle
        std::vector<Placement> placements;  // in the order of the sizes given
    };

    // Packs into sheets of power-of-two widths up to maxSide and keeps the one of least
    // area (the narrower on a tie); nothing when no width keeps the height within maxSide.
    static std::optional<Layout> pack(const std::vector<Size>& sizes, int maxSide);
    // One width; nothing when a rectangle is wider than the sheet.
    static std::optional<Layout> packWidth(const std::vector<Size>& sizes, int width);

private:
    struct Segment {
        int x;
        int y;
        int width;
    };
};
