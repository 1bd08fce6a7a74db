#pragma once
// A headless engine with everything a soldier needs (physics for its character controller, animation
// clips, particles, audio, the core types) and a small world: flat ground, the player's post "Player" at
// the origin, "Broadcaster" with the event hub and a stand-in "GameController" that notes the messages it
// gets. Everything the soldiers report goes into one journal in the order it happened:
//   "headshot" / "soldier" / "hit"   the hub's head-shot, soldier and player-hit lists were raised
//   "HideHUDLayer"                   the message reached "GameController"
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "support/EngineFixture.h"

class NavmeshAgentScript;
class BoatEnemyAIscript;

namespace enemytest {

class EnemyFixture : public tw::test::EngineFixture {
protected:
    EnemyFixture();
    ~EnemyFixture() override;

    /// An island soldier from the "IslandEnemy" prefab at `position`, aimed at "Player"; it stands
    /// (ismoving false) unless `walking`.
    NavmeshAgentScript& islandSoldier(const glm::vec3& position, bool walking = false);
    /// A boat soldier from the "BoatEnemy" prefab at `position`, aimed at "Player".
    BoatEnemyAIscript& boatSoldier(const glm::vec3& position);
    tw::GameObject& player();

    /// What the weapons do on a kill: mark the soldier, then send "InitailaizeDeath".
    void killLikeAWeapon(tw::GameObject& soldier, bool headShot);

    std::vector<std::string> journal;
    int count(const std::string& entry) const;

private:
    void onHeadShot() { journal.push_back("headshot"); }
    void onSoldier() { journal.push_back("soldier"); }
    void onHit() { journal.push_back("hit"); }
};

} // namespace enemytest
