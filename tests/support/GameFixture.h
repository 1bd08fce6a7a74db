#pragma once
// A headless engine set up for the game's mission components: the audio (null mixer), render, animation
// and physics services; the core, vehicle, wildlife and enemy types (the weapon types too when asked);
// Constants at their initial values with the player at full health, restored afterwards; the global
// random numbers from a fixed seed. Its small world: flat ground "Ground" (a 4000 x 4000 box whose top is
// y = 0), the player's post "Player" and "Broadcaster" with the real event hub.
//
// One journal holds, in order, what the fixture's stand-ins and hub subscriptions note.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "support/EngineFixture.h"

namespace tw::test {

class GameFixture : public EngineFixture {
protected:
    struct Setup {
        uint32_t seed = 1;          // for Random::global()
        bool weapons = false;       // also register the weapon types
        glm::vec3 playerPosition{}; // where "Player" stands
    };
    explicit GameFixture(const Setup& setup);
    ~GameFixture() override;

    GameObject& player();

    std::vector<std::string> journal;
    /// Game time of each journal entry, by entry.
    std::map<std::string, std::vector<double>> times;
    int count(const std::string& entry) const;
    /// Appends `entry` to the journal at the current game time.
    void note(const std::string& entry);
};

} // namespace tw::test
