// The render program's jobs share one running game: whatever a job leaves behind (the game
// state, the random source, the canvas moved or scaled, tweens still running) must not reach the
// next one. Every job must draw the same pixels alone, in a game started for it, as after all
// the others.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "renders/RenderJobs.h"
#include "renders/RenderStudio.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> pixelsOf(const fs::path& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::vector<std::uint8_t> pixels;
    for (int y = 0; rgba && y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        pixels.insert(pixels.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return pixels;
}

// The pictures a folder holds, by file name.
std::map<std::string, std::vector<std::uint8_t>> picturesIn(const fs::path& folder) {
    std::map<std::string, std::vector<std::uint8_t>> pictures;
    for (const auto& entry : fs::directory_iterator(folder)) pictures[entry.path().filename()] = pixelsOf(entry.path());
    return pictures;
}

// Runs each job alone, one after the other, each in a render program started for it alone; a
// job's pictures go into folder/<job>. A fresh program, not a fork of this one, which may already
// hold threads of its own. Returns the jobs that failed.
std::vector<std::string> renderEachAlone(const std::vector<std::string>& jobs, const fs::path& folder) {
    std::vector<std::string> failed;
    for (const std::string& job : jobs) {
        const std::string output = (folder / job).string();
        char* const argv[] = {const_cast<char*>(VERBOLUNE_RENDERS_PROGRAM), const_cast<char*>(output.c_str()),
                              const_cast<char*>(job.c_str()), nullptr};
        pid_t child = -1;
        int status = -1;
        if (posix_spawn(&child, VERBOLUNE_RENDERS_PROGRAM, nullptr, nullptr, argv, environ) != 0 ||
            waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            failed.push_back(job);
    }
    return failed;
}

TEST(RenderIsolation, EveryJobDrawsTheSameAfterAllTheOthersAsAlone) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const fs::path folder = fs::temp_directory_path() / ("verbolune_isolation_" + std::to_string(getpid()));
    const fs::path alone = folder / "alone", shared = folder / "shared";
    std::vector<std::string> jobs;
    for (const auto& job : RenderJobs::all())
        // The sheet only runs other jobs again and puts their pictures together.
        if (job.name != "contact_sheet") jobs.push_back(job.name);
    // The render program takes part of a name: no job's name may hold another's.
    for (const std::string& job : jobs)
        for (const std::string& other : jobs) ASSERT_TRUE(job == other || job.find(other) == std::string::npos) << job;
    auto aloneRuns = std::async(std::launch::async, renderEachAlone, jobs, alone);

    {
        // Twice through the table: in the second round every job comes after all the others.
        RenderStudio studio(shared.string());
        for (int round = 0; round < 2; ++round) {
            for (const std::string& job : jobs) {
                studio.run(RenderJobs::named(job).run);
                const fs::path kept = folder / "after" / job;
                if (round == 1) fs::create_directories(kept);
                for (const auto& entry : fs::directory_iterator(shared)) {
                    if (round == 0) fs::remove(entry.path());
                    else fs::rename(entry.path(), kept / entry.path().filename());
                }
            }
        }
    }

    const std::vector<std::string> failedAlone = aloneRuns.get();
    ASSERT_TRUE(failedAlone.empty()) << failedAlone.front() << " failed alone";

    for (const std::string& job : jobs) {
        const auto before = picturesIn(alone / job), after = picturesIn(folder / "after" / job);
        ASSERT_FALSE(before.empty()) << job << " saved nothing";
        ASSERT_EQ(before.size(), after.size()) << job << ": not the same pictures";
        for (const auto& [file, pixels] : before) {
            ASSERT_TRUE(after.count(file)) << job << " did not save " << file << " after the others";
            const auto& other = after.at(file);
            ASSERT_FALSE(pixels.empty()) << file;
            ASSERT_EQ(pixels.size(), other.size()) << file;
            std::size_t differing = 0;
            for (std::size_t p = 0; p < pixels.size(); p += 4)
                differing += pixels[p] != other[p] || pixels[p + 1] != other[p + 1] || pixels[p + 2] != other[p + 2];
            EXPECT_EQ(differing, 0u) << job << ", " << file << ": pixels that differ after the other jobs";
        }
    }
    fs::remove_all(folder);
}

}  // namespace
