// atlaspack <svg folder> <output folder> <atlas name>
#include <cstdio>
#include <exception>

#include "Atlas.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <svg folder> <output folder> <atlas name>\n", argv[0]);
        return 2;
    }
    // Any std::exception from Atlas::build is reported on stderr and returns 1; a wrong argument
    // count returns 2 before any work, and success returns 0.
    try {
        Atlas::build(argv[1], argv[2], argv[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "atlaspack: %s\n", e.what());
        return 1;
    }
    return 0;
}
