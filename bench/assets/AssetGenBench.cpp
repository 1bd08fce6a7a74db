// Start-up cost of generating the game's art and sound from content/sprites and content/sounds.
#include "platform/audio/SoundLibrary.h"
#include "platform/render/sprites/SpriteLibrary.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string kContent = TIDEWATCH_SOURCE_DIR "/content/";

// Pairs each recipe's file name, without its extension, with its parsed JSON. Subfolders are not
// entered and the order is whatever the file system gives. A missing folder or malformed JSON
// throws, which stops the benchmark rather than timing a partial set.
std::vector<std::pair<std::string, nlohmann::json>> readFolder(const std::string& folder) {
    std::vector<std::pair<std::string, nlohmann::json>> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json") {
            std::ifstream in(entry.path());
            out.emplace_back(entry.path().stem().string(), nlohmann::json::parse(in));
        }
    return out;
}

/// Painting only (recipes parsed beforehand), every sprite once per iteration.
void paintAllSprites(benchmark::State& state) {
    std::vector<tw::SpriteRecipe> recipes;
    for (const auto& [name, json] : readFolder(kContent + "sprites"))
        recipes.push_back(tw::parseSpriteRecipe(json, name));
    // Summed over all iterations, since the rate counter divides the total by the whole timed run.
    // Four bytes make a pixel, so a 64 by 64 image of 16384 bytes adds 4096.
    std::size_t pixels = 0;
    for (auto _ : state)
        for (const tw::SpriteRecipe& recipe : recipes) {
            tw::Image image = tw::paint(recipe);
            pixels += image.pixels.size() / 4;
            // Keeps the compiler from dropping the painting because its result is not used.
            benchmark::DoNotOptimize(image.pixels.data());
        }
    state.counters["sprites"] = double(recipes.size());
    state.counters["pixels/s"] = benchmark::Counter(double(pixels), benchmark::Counter::kIsRate);
}
BENCHMARK(paintAllSprites)->Unit(benchmark::kMillisecond);

/// Synthesis only, every sound once per iteration.
void synthesiseAllSounds(benchmark::State& state) {
    std::vector<tw::SoundRecipe> recipes;
    for (const auto& [name, json] : readFolder(kContent + "sounds"))
        recipes.push_back(tw::parseSoundRecipe(json, name));
    std::size_t samples = 0;
    for (auto _ : state)
        for (const tw::SoundRecipe& recipe : recipes) {
            std::vector<int16_t> out = tw::synthesize(recipe);
            samples += out.size();
            benchmark::DoNotOptimize(out.data());
        }
    state.counters["sounds"] = double(recipes.size());
    // Seconds of audio made per second of run time: 2 * kSampleRate samples count as 2 s, and
    // making them in 0.1 s reports 20.
    state.counters["audio s/s"] =
        benchmark::Counter(double(samples) / double(tw::kSampleRate), benchmark::Counter::kIsRate);
}
BENCHMARK(synthesiseAllSounds)->Unit(benchmark::kMillisecond);

/// What start-up pays: both libraries loading their folders (file reading and parsing included), with the
/// sprite cache off (argument 0: a first run) or warm (argument 1: every later run).
void loadBothLibraries(benchmark::State& state) {
    const bool cached = state.range(0) != 0;
    const std::string cache = (std::filesystem::temp_directory_path() / "tidewatch-bench-sprite-cache").string();
    // Fills the cache before the timed loop, in a library of its own that is gone when timing
    // starts, so the loop gains from the files on disk and not from sprites still in memory.
    if (cached) {
        tw::SpriteLibrary warmUp;
        warmUp.setCacheFolder(cache);
        warmUp.loadFolder(kContent + "sprites");
    }
    for (auto _ : state) {
        // New libraries in each iteration make every pass load from nothing; their destruction is
        // timed too.
        tw::SpriteLibrary sprites;
        tw::SoundLibrary sounds;
        sprites.setCacheFolder(cached ? cache : "");
        benchmark::DoNotOptimize(sprites.loadFolder(kContent + "sprites"));
        benchmark::DoNotOptimize(sounds.loadFolder(kContent + "sounds"));
    }
    std::error_code ec;
    // The error code overload does not throw, and a folder that was never made is not an error.
    std::filesystem::remove_all(cache, ec);
}
// Wall time, because CPU time would leave out the waiting for files.
BENCHMARK(loadBothLibraries)->ArgName("spriteCache")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
