/*
 * Builds a texture atlas from a folder of SVGs. load rasterises every .svg file in parallel into
 * named regions. pack sorts the regions, places padded cells with SkylinePacker on one sheet and
 * stores each picture's position in its region. xml lists the regions by name, and build chains
 * these steps and writes <name>.png and <name>.xml. xml needs pack to have run first, since x and
 * y stay 0 until then.
 */
#include "Atlas.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "SkylinePacker.h"

namespace fs = std::filesystem;

std::vector<Atlas::Region> Atlas::load(const std::string& svgFolder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(svgFolder))
        if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path());
    // directory_iterator gives no set order, so the paths are sorted to make region order, and so
    // the sheet, the same on each run.
    std::sort(files.begin(), files.end());

    // Rasterising dominates the build: spread the files over the cores.
    std::vector<std::optional<Bitmap>> pictures(files.size());
    // Each worker claims the next index from the atomic counter, so each file is rasterised once
    // and each slot is written by one thread only. The slots are optional because Bitmap has no
    // empty constructor.
    std::atomic<std::size_t> next{0};
    // Only the first exception is kept, under the mutex. Later ones are dropped, and the workers
    // go on with the remaining files.
    std::exception_ptr failure;
    std::mutex failureMutex;
    // hardware_concurrency may return 0 and an empty folder has no files, so max keeps one thread;
    // with 8 cores and 3 files, 3 workers start.
    const unsigned workers = std::max(1u, std::min<unsigned>(std::thread::hardware_concurrency(), files.size()));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < workers; ++t) {
        threads.emplace_back([&] {
            for (std::size_t i = next++; i < files.size(); i = next++) {
                try {
                    pictures[i].emplace(Bitmap::fromSvg(files[i].string()));
                } catch (...) {
                    std::lock_guard lock(failureMutex);
                    if (!failure) failure = std::current_exception();
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    // This rethrows only after every thread has joined. When nothing failed, every optional was
    // filled, so the dereference below holds.
    if (failure) std::rethrow_exception(failure);

    std::vector<Region> regions;
    regions.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        regions.push_back({files[i].stem().string(), std::move(*pictures[i]), 0, 0});
    return regions;
}

Bitmap Atlas::pack(std::vector<Region>& regions) {
    // An empty folder stops here.
    if (regions.empty()) throw std::runtime_error("no pictures to pack");
    std::vector<std::size_t> order(regions.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Tallest first, with the name breaking ties, so the same pictures always arrive in the same
    // order and get the same placements.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (regions[a].picture.height() != regions[b].picture.height())
            return regions[a].picture.height() > regions[b].picture.height();
        return regions[a].name < regions[b].name;
    });

    // Each cell adds pad = 2 on every side, so a 3x3 picture becomes a 7x7 cell. The picture sits
    // at the cell's corner plus 2, its extrusion fills the ring at plus 1, and the outer ring
    // stays transparent.
    constexpr int pad = kExtrude + kMargin;
    std::vector<SkylinePacker::Size> sizes;
    for (std::size_t i : order)
        sizes.push_back({regions[i].picture.width() + 2 * pad, regions[i].picture.height() + 2 * pad});
    // Placements come back in the order of sizes, that is of order, so placement k belongs to
    // regions[order[k]].
    const auto layout = SkylinePacker::pack(sizes, kMaxSide);
    if (!layout) throw std::runtime_error("the pictures do not fit in one " + std::to_string(kMaxSide) + " sheet");

    Bitmap sheet(layout->width, layout->height);
    for (std::size_t k = 0; k < order.size(); ++k) {
        Region& region = regions[order[k]];
        // x and y hold the picture's own top-left corner, not the cell's.
        region.x = layout->placements[k].x + pad;
        region.y = layout->placements[k].y + pad;
        sheet.blit(region.picture, region.x, region.y, kExtrude);
    }
    return sheet;
}

std::string Atlas::xml(const std::vector<Region>& regions, const std::string& imagePath) {
    std::vector<const Region*> sorted;
    for (const Region& region : regions) sorted.push_back(&region);
    // Sorting pointers lists the regions by name without reordering the caller's vector.
    std::sort(sorted.begin(), sorted.end(), [](const Region* a, const Region* b) { return a->name < b->name; });
    // Names and the image path go in unescaped. build refuses names with XML special characters
    // before packing.
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"" + imagePath + "\">\n";
    for (const Region* r : sorted) {
        out += "  <SubTexture name=\"" + r->name + "\" x=\"" + std::to_string(r->x) + "\" y=\"" + std::to_string(r->y) +
               "\" width=\"" + std::to_string(r->picture.width()) + "\" height=\"" +
               std::to_string(r->picture.height()) + "\"/>\n";
    }
    out += "</TextureAtlas>\n";
    return out;
}

void Atlas::build(const std::string& svgFolder, const std::string& outFolder, const std::string& name) {
    std::vector<Region> regions = load(svgFolder);
    for (const Region& r : regions) {
        // This check runs before any packing or writing, so nothing is written for such a folder.
        if (r.name.find_first_of("&<>\"'") != std::string::npos)
            throw std::runtime_error("region name not allowed in the atlas: " + r.name);
    }
    Bitmap sheet = pack(regions);
    fs::create_directories(outFolder);
    sheet.writePng((fs::path(outFolder) / (name + ".png")).string());
    // Binary mode writes each newline as a single byte on every platform.
    std::ofstream file(fs::path(outFolder) / (name + ".xml"), std::ios::binary);
    file << xml(regions, name + ".png");
    // Checking the stream after writing catches both a file that could not be opened and a failed
    // write.
    if (!file) throw std::runtime_error("cannot write " + name + ".xml");
}
