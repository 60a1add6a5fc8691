// The layers point down only: the platform knows no game code; the pages and figures never
// reach up to the scenes or the start-up; the root knows the scene base class, not the book.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
const fs::path kSrc = fs::path(VERBOLUNE_SOURCE_DIR) / "src";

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

// Every quoted include names its path from src/ (or is a sibling of the including file): its
// first folder is the layer it reaches.
std::string includedFolder(const std::string& include) { return include.substr(0, include.find('/')); }

TEST(LayerDirection, NoFileIncludesFromALayerAboveIt) {
    const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");
    int files = 0;
    for (const Rule& rule : kRules) {
        if (!fs::exists(kSrc / rule.folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(kSrc / rule.folder)) {
            if (!entry.is_regular_file()) continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                std::smatch m;
                if (!std::regex_search(line, m, includeLine)) continue;
                const std::string include = m[1];
                const std::string folder = includedFolder(include);
                bool banned = std::find(rule.banned.begin(), rule.banned.end(), folder) != rule.banned.end();
                bool allowed = std::find(rule.allowed.begin(), rule.allowed.end(), include) != rule.allowed.end();
                EXPECT_FALSE(banned && !allowed)
                    << fs::relative(entry.path(), kSrc).string() << " includes " << include;
            }
        }
    }
    EXPECT_GT(files, 50);
}
// One include root: a quoted include in src/ names its file from src/, so it means one file
// whichever folder includes it.
TEST(LayerDirection, EveryIncludeNamesAFileFromTheSourceRoot) {
    const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");
    for (const auto& entry : fs::recursive_directory_iterator(kSrc)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, includeLine)) continue;
            EXPECT_TRUE(fs::exists(kSrc / m[1].str()))
                << fs::relative(entry.path(), kSrc).string() << " includes " << m[1];
        }
    }
}
}  // namespace
