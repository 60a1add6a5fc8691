#pragma once
#include <string>
#include <vector>

#include "Bitmap.h"

// One texture atlas: every SVG of a folder, rasterised at its own size and packed into one
// sheet, written as <name>.png and <name>.xml (regions sorted by name).
class Atlas {
public:
    static constexpr int kMaxSide = 4096;
    // Transparent pixels around each region's 1-pixel extrusion: two between neighbours.
    static constexpr int kExtrude = 1;
    static constexpr int kMargin = 1;

    struct Region {
        std::string name;
        Bitmap picture;
        int x = 0;
        int y = 0;
    };

    // Reads and rasterises every *.svg of the folder (file name without ".svg" = region name).
    static std::vector<Region> load(const std::string& svgFolder);
    // Places the regions and returns the sheet; throws when they do not fit in kMaxSide.
    static Bitmap pack(std::vector<Region>& regions);
    static std::string xml(const std::vector<Region>& regions, const std::string& imagePath);
    // load + pack + write; throws std::runtime_error on any failure.
    static void build(const std::string& svgFolder, const std::string& outFolder, const std::string& name);
};
