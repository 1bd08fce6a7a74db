/*
 * Gives each test its own engine and temporary folder, steps the engine by fixed frame times, and
 * builds paths into the source tree. The preferences go into that folder, so tests don't see each
 * other's saved progress.
 */
#include "EngineFixture.h"

#include <filesystem>
#include <random>
#include <unistd.h>

#include "platform/app/ProjectSettings.h"

namespace tw::test {

EngineFixture::EngineFixture() {
    auto base = std::filesystem::temp_directory_path() / "tidewatch-tests";
    std::random_device rd;
    // The process id keeps tests running in parallel apart; the random number separates fixtures
    // within one process.
    tempDir_ = (base / (std::to_string(::getpid()) + "-" + std::to_string(rd()))).string();
    std::filesystem::create_directories(tempDir_);
    engine_ = std::make_unique<Engine>();
    engine_->setContentDir(contentPath(""));
    // The game's layer names, as the executable sets them, so fixture scenes can name layers.
    if (std::filesystem::exists(contentPath("project.json")))
        ProjectSettings::load(contentPath("project.json")).apply(*engine_);
    engine_->setPrefs(Prefs(tempDir_ + "/prefs.json"));
}

EngineFixture::~EngineFixture() {
    // The engine goes first, so it is no longer using the folder when that is deleted.
    engine_.reset();
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(tempDir_, ec);
}

void EngineFixture::step(int frames, double dt) {
    for (int i = 0; i < frames; ++i)
        engine_->frame(dt);
}

void EngineFixture::stepSeconds(double seconds, double dt) {
    // Adding 0.5 rounds to the nearest frame: 0.9 s gives 54 even if the division lands just below
    // it.
    int frames = int(seconds / dt + 0.5);
    step(frames, dt);
}

std::string testData(const std::string& relative) { return std::string(TIDEWATCH_SOURCE_DIR) + "/tests/" + relative; }

std::string contentPath(const std::string& relative) {
    return std::string(TIDEWATCH_SOURCE_DIR) + "/content" + (relative.empty() ? "" : "/" + relative);
}

} // namespace tw::test
