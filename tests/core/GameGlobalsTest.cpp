/*
 * Dirties the static game state the way a finished session would, resets it once, and then proves
 * the reset from two sides. The constants are compared with their starting values, and a new hub
 * fires its events to show that no old handler still hears them.
 */
#include "core/GameGlobals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/EventBroadcaster.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

// Holds the journal by pointer, so a call through any copy of the listener would still show up in
// the test's vector.
struct Listener {
    std::vector<std::string>* journal;
    void Heard() { journal->push_back("heard"); }
};

// What one session leaves in the game's globals (a lost mission, a half-spent countdown, handlers of its
// components on every list) is gone after the reset, so the next engine or test starts as a fresh run.
TEST(GameGlobalsTest, OneResetRestoresTheConstantsAndEmptiesEveryEventList) {
    std::vector<std::string> journal;
    Listener stale{&journal};
    Constants::LevelCount = 7;
    Constants::TimeForWave = 3.5f;
    Constants::isGameOver = true;
    Constants::PLAYER_PREF_LEVELS_UNLOCKED = "changed";
    // The same handler goes on all nine lists, and the nine hub calls below raise one event for
    // each; a new event list needs an entry in both places.
    for (EventBroadcaster::EventList* l :
         {&EventBroadcaster::ObjectDestroyedEventMsg, &EventBroadcaster::DroneHealthEventMsg,
          &EventBroadcaster::HeliBulletEventMsg, &EventBroadcaster::MineHitCollisionEventMsg,
          &EventBroadcaster::EnemySoldierDestroyedEventMsg, &EventBroadcaster::HeliDestrotyedEventMsg,
          &EventBroadcaster::SoldierBulletCollidePlayerEventMsg, &EventBroadcaster::HeliBulletCollidePlayerEventMsg,
          &EventBroadcaster::EnemySoldierDestroyedByHeadShotEventMsg})
        l->subscribe({stale, &Listener::Heard});

    resetGameGlobals();

    EXPECT_EQ(Constants::LevelCount, 0);
    EXPECT_EQ(Constants::TimeForWave, 10.0f);
    EXPECT_FALSE(Constants::isGameOver);
    EXPECT_EQ(Constants::PLAYER_PREF_LEVELS_UNLOCKED, "levels_unlocked");
    // The engine is created after the reset, so the hub starts on lists that are already empty.
    tw::Engine engine;
    auto* hub = engine.scene().createObject("Broadcaster")->addComponent<EventBroadcaster>();
    hub->EnemySoldierDestroyed();
    hub->EnemySoldierDestroyedByHeadShot();
    hub->EnemyHeliDestroyed();
    hub->SoldierBulletCollidePlayer();
    hub->HeliBulletCollidePlayer();
    hub->ObjectDestroyed();
    hub->DroneHealth();
    hub->HeliBulletCollision();
    hub->MineHitCollision();
    EXPECT_TRUE(journal.empty()) << journal.size() << " stale handler(s) called";
}

} // namespace
