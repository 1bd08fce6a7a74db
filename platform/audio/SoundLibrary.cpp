#include "platform/audio/SoundLibrary.h"

#include "platform/core/DataError.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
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

int SoundLibrary::loadFolder(const std::string& folder) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json")
            files.push_back(it->path());
    if (ec) {
        Log::error("Cannot read the sound folder " + folder + ": " + ec.message());
        return 0;
    }
    std::sort(files.begin(), files.end());

    // Recipes are read and checked in name order, so log lines come out in a stable order; synthesis, the
    // costly part, is shared among threads.
    struct Job {
        std::string name;
        SoundRecipe recipe;
        std::vector<int16_t> samples;
    };
    std::vector<Job> jobs;
    for (const fs::path& path : files) {
        const std::string file = path.string();
        const std::string name = path.stem().string();
        std::ifstream in(path);
        if (!in.is_open()) {
            Log::error(file + ": cannot open the file; sound \"" + name + "\" is silent");
            storePlaceholder(name);
            continue;
        }
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_discarded()) {
            Log::error(file + ": not valid JSON; sound \"" + name + "\" is silent");
            storePlaceholder(name);
            continue;
        }
        try {
            jobs.push_back({name, parseSoundRecipe(json, file), {}});
        } catch (const DataError& e) {
            Log::error(std::string(e.what()) + "; sound \"" + name + "\" is silent");
            storePlaceholder(name);
        }
    }

    std::vector<std::size_t> longestFirst(jobs.size());
    std::iota(longestFirst.begin(), longestFirst.end(), 0);
    std::sort(longestFirst.begin(), longestFirst.end(),
              [&](std::size_t a, std::size_t b) { return jobs[a].recipe.duration > jobs[b].recipe.duration; });
    parallelFor(longestFirst, [&](std::size_t i) { jobs[i].samples = synthesize(jobs[i].recipe); });

    for (Job& job : jobs)
        sounds_[job.name] = Sound{job.name, std::move(job.samples), job.recipe.loop, false};
    return int(jobs.size());
}

bool SoundLibrary::add(const std::string& name, const nlohmann::json& recipe, const std::string& fileForErrors) {
    try {
        const SoundRecipe parsed = parseSoundRecipe(recipe, fileForErrors);
        sounds_[name] = Sound{name, synthesize(parsed), parsed.loop, false};
        return true;
    } catch (const DataError& e) {
        Log::error(std::string(e.what()) + "; sound \"" + name + "\" is silent");
        storePlaceholder(name);
        return false;
    }
}

const Sound* SoundLibrary::find(const std::string& name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : &it->second;
}

const Sound& SoundLibrary::get(const std::string& name) const {
    if (const Sound* sound = find(name))
        return *sound;
    if (warnedMissing_.insert(name).second)
        Log::warning("No sound named \"" + name + "\"; playing silence");
    return placeholder_;
}

std::vector<std::string> SoundLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, sound] : sounds_)
        out.push_back(name);
    return out;
}

Sound SoundLibrary::silence(const std::string& name) {
    return Sound{name, std::vector<int16_t>(std::size_t(std::lround(kPlaceholderSeconds * kSampleRate)), 0), false,
                 true};
}

void SoundLibrary::storePlaceholder(const std::string& name) {
    sounds_[name] = silence(name);
}

} // namespace tw
