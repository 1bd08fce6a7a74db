#include "platform/render/SpriteLibrary.h"

#include "platform/core/DataError.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <thread>

namespace tw {

namespace fs = std::filesystem;

namespace {

/// Runs work(i) for every index in `order` on up to 8 threads, handing indices out in that order.
template <class Work> void parallelFor(const std::vector<std::size_t>& order, Work work) {
    const std::size_t threads =
        std::min<std::size_t>({order.size(), std::max(1u, std::thread::hardware_concurrency()), 8});
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        for (std::size_t k = next++; k < order.size(); k = next++)
            work(order[k]);
    };
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t)
        pool.emplace_back(run);
    run();
    for (std::thread& t : pool)
        t.join();
}

} // namespace

int SpriteLibrary::loadFolder(const std::string& folder) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json")
            files.push_back(it->path());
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

    std::vector<std::size_t> largestFirst(jobs.size());
    std::iota(largestFirst.begin(), largestFirst.end(), 0);
    auto area = [&](std::size_t i) { return std::size_t(jobs[i].recipe.width) * std::size_t(jobs[i].recipe.height); };
    std::sort(largestFirst.begin(), largestFirst.end(),
              [&](std::size_t a, std::size_t b) { return area(a) > area(b); });
    parallelFor(largestFirst, [&](std::size_t i) { jobs[i].image = paint(jobs[i].recipe); });

    for (Job& job : jobs)
        sprites_[job.name] = Sprite{job.name, std::move(job.image), job.recipe.meta, false};
    return int(jobs.size());
}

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

const Sprite* SpriteLibrary::find(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

const Sprite& SpriteLibrary::get(const std::string& name) const {
    if (const Sprite* sprite = find(name))
        return *sprite;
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
