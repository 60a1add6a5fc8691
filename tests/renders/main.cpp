// Writes PNG renders of the game's pictures as the game itself draws them, headless.
//   verbolune_renders [output folder] [part of a job's name ...]
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "renders/RenderJobs.h"
#include "renders/RenderStudio.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string output = argc > 1 ? argv[1] : "renders";
    std::vector<std::string> wanted(argv + std::min(argc, 2), argv + argc);
    try {
        RenderStudio studio(output);
        for (const auto& job : RenderJobs::all()) {
            bool chosen = wanted.empty();
            for (const auto& w : wanted) chosen = chosen || job.name.find(w) != std::string::npos;
            if (!chosen) continue;
            std::cout << "== " << job.name << std::endl;
            studio.run(job.run);
        }
    } catch (const std::exception& error) {
        std::cerr << "verbolune_renders: " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
