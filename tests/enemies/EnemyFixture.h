#pragma once
// The game fixture (support/GameFixture.h: physics for a soldier's character controller, animation
// clips, particles, audio, the core and enemy types, flat ground, "Player" at the origin, "Broadcaster"
// with the event hub) and a stand-in "GameController" that notes the messages it gets. Everything the
// soldiers report goes into the one journal in the order it happened:
//   "headshot" / "soldier" / "hit"   the hub's head-shot, soldier and player-hit lists were raised
//   "HideHUDLayer"                   the message reached "GameController"
#include <glm/vec3.hpp>

#include "support/GameFixture.h"

class NavmeshAgentScript;
class BoatEnemyAIscript;

namespace enemytest {

class EnemyFixture : public tw::test::GameFixture {
protected:
    EnemyFixture();
    ~EnemyFixture() override;

    /// An island soldier from the "IslandEnemy" prefab at `position`, aimed at "Player"; it stands
    /// (ismoving false) unless `walking`.
    NavmeshAgentScript& islandSoldier(const glm::vec3& position, bool walking = false);
    /// A boat soldier from the "BoatEnemy" prefab at `position`, aimed at "Player".
    BoatEnemyAIscript& boatSoldier(const glm::vec3& position);

    /// What the weapons do on a kill: mark the soldier, then send "InitailaizeDeath".
    void killLikeAWeapon(tw::GameObject& soldier, bool headShot);

private:
    void onHeadShot() { note("headshot"); }
    void onSoldier() { note("soldier"); }
    void onHit() { note("hit"); }
};

} // namespace enemytest
