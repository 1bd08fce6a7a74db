/*
 * Turns JSON sprite recipes into painted images and keeps them by name, so a lookup while drawing
 * does no painting. loadFolder() parses on the calling thread, lets worker threads fill in the
 * images from the disk cache or the painter, and stores the results in sprites_ once the workers
 * are done. The cache file is named by the recipe's hash, so a changed recipe looks for a
 * different file. A recipe that fails to parse gets a placeholder entry under its own name, while
 * get() answers an unknown name with the shared placeholder_.
 */
#include "platform/render/SpriteLibrary.h"

#include "platform/core/DataError.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <thread>

#include <unistd.h>

namespace tw {

namespace fs = std::filesystem;

namespace {

/// Runs work(i) for every index in `order` on up to 8 threads, handing indices out in that order.
template <class Work> void parallelFor(const std::vector<std::size_t>& order, Work work) {
    // hardware_concurrency() may return 0, hence the floor of 1. Three jobs on a 16-core machine
    // give 3 threads; no jobs give 0, and then the caller's own run() finds nothing and returns.
    const std::size_t threads =
        std::min<std::size_t>({order.size(), std::max(1u, std::thread::hardware_concurrency()), 8});
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        // next++ is atomic, so no two threads receive the same k.
        for (std::size_t k = next++; k < order.size(); k = next++)
            work(order[k]);
    };
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t)
        pool.emplace_back(run);
    run();
    // Joining before returning keeps next, order and work alive for the threads, which hold them
    // by reference.
    for (std::thread& t : pool)
        t.join();
}

// Cache file: this header, then width * height * 4 bytes of pixels. The name carries the recipe's hash.
constexpr char kCacheMagic[4] = {'T', 'W', 'S', 'P'};
constexpr uint32_t kCacheVersion = 1;
struct CacheHeader {
    char magic[4];
    uint32_t version, width, height;
};

std::string cacheFile(const std::string& folder, uint64_t hash) {
    // Sixteen hex digits, ".rgba" and the terminator take 22 of the 32 bytes.
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.rgba", static_cast<unsigned long long>(hash));
    return folder + "/" + name;
}

/// The cached image of `recipe`, or an empty image when there is none that fits.
Image readCached(const std::string& folder, const SpriteRecipe& recipe) {
    std::ifstream in(cacheFile(folder, recipe.hash), std::ios::binary);
    CacheHeader header{};
    // A file that did not open fails this read too. The image below is sized from the recipe, so
    // the header must agree with it.
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) || std::memcmp(header.magic, kCacheMagic, 4) != 0 ||
        header.version != kCacheVersion || header.width != uint32_t(recipe.width) ||
        header.height != uint32_t(recipe.height))
        return {};
    Image image = Image::blank(recipe.width, recipe.height);
    // The pixels must end exactly at the end of the file; a shorter or longer one counts as no
    // cache entry and is painted again.
    if (!in.read(reinterpret_cast<char*>(image.pixels.data()), std::streamsize(image.pixels.size())) ||
        in.peek() != std::char_traits<char>::eof())
        return {};
    return image;
}

/// Best effort: a cache that cannot be written only costs painting again next time.
void writeCached(const std::string& folder, uint64_t hash, const Image& image) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string target = cacheFile(folder, hash);
    // Written aside and renamed, so a second game starting at the same moment never reads half a file.
    // Two identical recipes share a hash, so the name tells threads apart as well as processes.
    const std::string temporary = target + ".tmp" + std::to_string(::getpid()) + "-" +
                                  std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    {
        // This scope closes the stream, flushing its buffer, before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        CacheHeader header{{}, kCacheVersion, uint32_t(image.width), uint32_t(image.height)};
        std::memcpy(header.magic, kCacheMagic, 4);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(image.pixels.data()), std::streamsize(image.pixels.size()));
        if (!out) {
            Log::debug("Cannot write the sprite cache file " + temporary);
            fs::remove(temporary, ec);
            return;
        }
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        // The message is built first because remove() overwrites ec.
        Log::debug("Cannot write the sprite cache file " + target + ": " + ec.message());
        fs::remove(temporary, ec);
    }
}

} // namespace

SpriteLibrary::SpriteLibrary() : cacheFolder_(defaultCacheFolder()) {}

std::string SpriteLibrary::defaultCacheFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg)
        return std::string(xdg) + "/tidewatch/sprites";
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::string(home) + "/.cache/tidewatch/sprites";
    // An empty path switches the disk cache off in loadFolder().
    return {};
}

// Returns the number of recipes that parsed, not of files: five files with one broken give 4,
// though five names end up in sprites_.
int SpriteLibrary::loadFolder(const std::string& folder) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json")
            files.push_back(it->path());
    // An error partway through the listing also drops the files found so far.
    if (ec) {
        Log::error("Cannot read the sprite folder " + folder + ": " + ec.message());
        return 0;
    }
    std::sort(files.begin(), files.end());

    // Recipes are read and checked in name order, so log lines come out in a stable order; painting, the
    // costly part, is shared among threads.
    struct Job {
        std::string name;
        SpriteRecipe recipe;
        Image image;
    };
    std::vector<Job> jobs;
    for (const fs::path& path : files) {
        const std::string file = path.string();
        const std::string name = path.stem().string();
        std::ifstream in(path);
        if (!in.is_open()) {
            Log::error(file + ": cannot open the file; sprite \"" + name + "\" uses the placeholder");
            storePlaceholder(name);
            continue;
        }
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_discarded()) {
            Log::error(file + ": not valid JSON; sprite \"" + name + "\" uses the placeholder");
            storePlaceholder(name);
            continue;
        }
        try {
            jobs.push_back({name, parseSpriteRecipe(json, file), {}});
        } catch (const DataError& e) {
            Log::error(std::string(e.what()) + "; sprite \"" + name + "\" uses the placeholder");
            storePlaceholder(name);
        }
    }

    // Sorting indices leaves jobs in name order. Taking big sprites first avoids one starting last
    // while the other threads have run out of work.
    std::vector<std::size_t> largestFirst(jobs.size());
    std::iota(largestFirst.begin(), largestFirst.end(), 0);
    auto area = [&](std::size_t i) { return std::size_t(jobs[i].recipe.width) * std::size_t(jobs[i].recipe.height); };
    std::sort(largestFirst.begin(), largestFirst.end(),
              [&](std::size_t a, std::size_t b) { return area(a) > area(b); });
    // Each call touches just its own job, and jobs no longer grows, so no lock is needed.
    parallelFor(largestFirst, [&](std::size_t i) {
        Job& job = jobs[i];
        if (!cacheFolder_.empty())
            job.image = readCached(cacheFolder_, job.recipe);
        if (job.image.empty()) {
            job.image = paint(job.recipe);
            if (!cacheFolder_.empty())
                writeCached(cacheFolder_, job.recipe.hash, job.image);
        }
    });

    for (Job& job : jobs)
        sprites_[job.name] = Sprite{job.name, std::move(job.image), job.recipe.meta, false};
    return int(jobs.size());
}

// Paints at once on the calling thread, bypassing the disk cache. On false the name still
// resolves, to a placeholder.
bool SpriteLibrary::add(const std::string& name, const nlohmann::json& recipe, const std::string& fileForErrors) {
    try {
        SpriteRecipe parsed = parseSpriteRecipe(recipe, fileForErrors);
        sprites_[name] = Sprite{name, paint(parsed), parsed.meta, false};
        return true;
    } catch (const DataError& e) {
        Log::error(std::string(e.what()) + "; sprite \"" + name + "\" uses the placeholder");
        storePlaceholder(name);
        return false;
    }
}

// Null means sprites_ has no such name; a failed recipe is found as its placeholder.
const Sprite* SpriteLibrary::find(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

const Sprite& SpriteLibrary::get(const std::string& name) const {
    if (const Sprite* sprite = find(name))
        return *sprite;
    // insert() reports true just the first time, so a sprite missing on each frame is logged once.
    if (warnedMissing_.insert(name).second)
        Log::warning("No sprite named \"" + name + "\"; drawing the placeholder");
    return placeholder_;
}

std::vector<std::string> SpriteLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, sprite] : sprites_)
        out.push_back(name);
    return out;
}

Image SpriteLibrary::placeholderImage() {
    constexpr int kSize = 32, kCell = 8; // pixels
    Image image = Image::blank(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Cells of 8 pixels make a 4 by 4 checkerboard: (0, 0) sums to 0 and is magenta, (8,
            // 0) sums to 1 and is black.
            const bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
            uint8_t* p = image.at(x, y);
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    return image;
}

void SpriteLibrary::storePlaceholder(const std::string& name) {
    sprites_[name] = Sprite{name, placeholderImage(), SpriteMeta{}, true};
}

} // namespace tw
