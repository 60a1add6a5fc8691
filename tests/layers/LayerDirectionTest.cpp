// The layers point down only: the platform knows no game code; the pages and figures never
// reach up to the scenes or the start-up; the root knows the scene base class, not the book.
// Inside the platform, each module reaches only the modules below it, so they form no cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {
const fs::path kSrc = fs::path(VERBOLUNE_SOURCE_DIR) / "src";

// Every quoted include of the files under folder (a folder of src/), as (file, include).
std::vector<std::pair<std::string, std::string>> includesUnder(const fs::path& folder) {
    static const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, includeLine))
                found.emplace_back(fs::relative(entry.path(), kSrc).string(), m[1].str());
    }
    return found;
}

// The first folder of a path from src/: for the platform, the module under platform/.
std::string layerOf(const std::string& path) {
    const std::string inPlatform = "platform/";
    const std::string rest = path.rfind(inPlatform, 0) == 0 ? path.substr(inPlatform.size()) : path;
    return rest.substr(0, rest.find('/'));
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

struct Rule {
    std::string folder;                // a folder of src/
    std::vector<std::string> banned;   // game folders its files must not include from
    std::vector<std::string> allowed;  // single headers allowed in spite of a banned folder
};

const Rule kRules[] = {
    {"platform", {"app", "shell", "scenes", "utils", "displayObjects"}, {}},
    {"utils", {"app", "scenes", "displayObjects"}, {}},
    {"displayObjects", {"app", "scenes", "shell"}, {"shell/Constants.h", "shell/Interface.h"}},
    {"shell", {"app", "scenes", "displayObjects"}, {"scenes/Scene.h"}},
    {"scenes", {"app"}, {}},
};

TEST(LayerDirection, NoFileIncludesFromALayerAboveIt) {
    int includes = 0;
    for (const Rule& rule : kRules) {
        for (const auto& [file, include] : includesUnder(kSrc / rule.folder)) {
            ++includes;
            const bool inPlatform = include.rfind("platform/", 0) == 0;
            const std::string folder = inPlatform ? "platform" : layerOf(include);
            EXPECT_FALSE(contains(rule.banned, folder) && !contains(rule.allowed, include))
                << file << " includes " << include;
        }
    }
    EXPECT_GT(includes, 500);
}

// Each platform module and the modules it may include, lowest first.
const std::map<std::string, std::vector<std::string>> kPlatformModules = {
    {"lang", {}},
    {"geom", {}},
    {"events", {}},
    {"io", {"lang", "geom"}},
    {"time", {"events", "lang"}},
    {"audio", {"io", "time", "events", "lang"}},
    {"textures", {"io", "geom", "lang"}},
    {"render", {"textures", "io", "geom", "lang"}},
    {"display", {"render", "textures", "events", "geom", "lang"}},
    {"animation", {"display", "events", "time", "geom", "lang"}},
    {"app", {"audio", "io", "time", "events", "geom", "lang"}},
    {"engine", {"app", "animation", "display", "render", "textures", "audio", "io", "time", "events", "geom", "lang"}},
};

TEST(LayerDirection, PlatformModulesIncludeOnlyTheModulesBelowThem) {
    for (const auto& entry : fs::directory_iterator(kSrc / "platform"))
        EXPECT_TRUE(kPlatformModules.count(entry.path().filename().string()))
            << "platform/" << entry.path().filename().string() << " has no place among the modules";
    for (const auto& [file, include] : includesUnder(kSrc / "platform")) {
        const std::string from = layerOf(file), to = layerOf(include);
        if (from == to || !kPlatformModules.count(from)) continue;
        EXPECT_TRUE(contains(kPlatformModules.at(from), to)) << file << " includes " << include;
    }
}

// One include root: a quoted include in src/ names its file from src/, so it means one file
// whichever folder includes it.
TEST(LayerDirection, EveryIncludeNamesAFileFromTheSourceRoot) {
    for (const auto& [file, include] : includesUnder(kSrc))
        EXPECT_TRUE(fs::exists(kSrc / include)) << file << " includes " << include;
}
}  // namespace
