#pragma once
// A headless engine with the core types registered, a build list that holds the mission fixture scene
// and stand-ins for the scenes a mission leaves for, recording audio and stored settings in a temporary
// file. The mission is reached the way the game reaches it: by messages by name to its named objects.
#include <string>

#include "core/GameController.h"
#include "support/EngineFixture.h"

namespace tw {
class AudioService;
class NullMixer;
} // namespace tw

namespace coretest {

class MissionFixture : public tw::test::EngineFixture {
protected:
    MissionFixture();
    ~MissionFixture() override;

    /// Loads the mission scene for mission `level` and runs its first frame (the start sequence).
    void loadMission(int level);
    /// What the start-mission button of the objective layer does: time scale 1, play, HUD shown.
    void startMission();
    /// `count` soldier kills reported to "Broadcaster" the way a dying soldier reports them.
    void kill(int count, bool headShot = false);
    void heliDown(int count = 1);
    void send(const std::string& object, const std::string& message);

    GameController& controller();
    /// Any object of the scene by slash path from a root, active or not; fails the test when missing.
    tw::GameObject& object(const std::string& path);
    bool shown(const std::string& path) { return object(path).activeSelf(); }
    /// The text a HUD text object shows.
    std::string text(const std::string& path);

    tw::AudioService& audio() { return *audio_; }
    tw::NullMixer& mixer();

private:
    tw::AudioService* audio_ = nullptr;
};

} // namespace coretest
