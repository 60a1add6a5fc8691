// atlaspreview <in.svg> <out.png> [scale] [tint RRGGBB]: one picture as the window shows it.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "Bitmap.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: %s <in.svg> <out.png> [scale] [tint RRGGBB]\n", argv[0]);
        return 2;
    }
    try {
        Bitmap picture = Bitmap::fromSvg(argv[1], argc > 3 ? std::atof(argv[3]) : 1.0);
        if (argc > 4) picture.tint(static_cast<unsigned>(std::strtoul(argv[4], nullptr, 16)));
        picture.writePng(argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "atlaspreview: %s\n", e.what());
        return 1;
    }
    return 0;
}
