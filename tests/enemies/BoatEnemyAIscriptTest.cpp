/*
 * Plays boat soldiers frame by frame against a player at the origin and checks when they fire,
 * what a shot costs and how they die. Each test spawns from a prefab, steps the engine, then reads
 * the soldier's own state, the shared player health and the journal. Because health and journal
 * outlast a single soldier, the looped tests take a fresh baseline or clear the journal and
 * destroy the soldier at once, so that one case cannot shoot into the next.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "EnemyFixture.h"
#include "core/Constants.h"
#include "enemies/BoatEnemyAIscript.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/anim/Animation.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "vehicles/PathWay.h"
#include "wildlife/Way_Points.h"

using enemytest::EnemyFixture;

namespace {

class BoatEnemyAIscriptTest : public EnemyFixture {
protected:
    tw::ParticleSystem& muzzleOf(BoatEnemyAIscript& s) {
        return *s.EnemySoldierMuzzle->getComponent<tw::ParticleSystem>();
    }
};

TEST_F(BoatEnemyAIscriptTest, FiresOnlyStrictlyInsideThreeHundredUnits) {
    struct Case {
        float distance;
        bool engaged;
    } cases[] = {{299.9f, true}, {300.0f, false}, {1000.0f, false}, {5.0f, true}};
    for (const Case& c : cases) {
        BoatEnemyAIscript& s = boatSoldier({0, 0, c.distance});
        const float health = Constants::playerHealth;
        // Shots come about once a second and take 1 health each, so 2.1 s gives an engaged soldier
        // exactly two.
        stepSeconds(2.1);
        EXPECT_EQ(s.BoatEnemyStartFiring, c.engaged) << c.distance;
        EXPECT_EQ(health - Constants::playerHealth, c.engaged ? 2.0f : 0.0f) << c.distance;
        EXPECT_TRUE(s.gameObject().getComponent<tw::Animation>()->isPlaying(c.engaged ? "fire" : "idle"));
        scene().destroyImmediate(&s.gameObject());
    }
}

TEST_F(BoatEnemyAIscriptTest, SlowMotionFlashesWithoutDamage) {
    BoatEnemyAIscript& s = boatSoldier({0, 0, 100});
    Constants::isGameSlow = true;
    bool flashed = false;
    // The flash is gathered over all 180 frames, because a look at the last frame alone could fall
    // between two flashes.
    for (int i = 0; i < 60 * 3; ++i) {
        step();
        flashed = flashed || muzzleOf(s).isEmitting();
    }
    EXPECT_TRUE(flashed);
    EXPECT_EQ(Constants::playerHealth, Constants::playerTotalHealth);
    EXPECT_EQ(count("hit"), 0);
}

TEST_F(BoatEnemyAIscriptTest, ABoatSailingThroughTheRadiusStartsAndStopsFiringWithIt) {
    // A straight open path from 150 units in front of the player to 900 units away.
    tw::GameObject* route = scene().createObject("Route");
    for (float z : {150.0f, 900.0f}) {
        tw::GameObject* n = scene().createObject("N", &route->transform());
        n->transform().setPosition({0, 0, z});
    }
    auto* path = route->addComponent<PathWay>();
    // The markers were parented to the route before PathWay was added, since nodes[0] is read
    // below with no frame in between.
    tw::GameObject* boat = scene().instantiate(engine().prefabs().get("EnemyBoat"), {0, 0, 100}, glm::quat(1, 0, 0, 0));
    auto* follower = boat->getComponent<Way_Points>();
    follower->path.reset(path);
    follower->objectToMoveTowards = path->nodes[0];
    follower->speed = 40.0f;
    auto* soldier = boat->transform().find("Soldier")->gameObject().getComponent<BoatEnemyAIscript>();
    soldier->Target.reset(&player());

    int framesInRange = 0;
    bool stoppedOnLeaving = false;
    bool wasInRange = false;
    while (boat->transform().position().z < 600.0f) {
        step();
        // The range is taken from the soldier, not the boat, because the soldier is a child
        // standing at its own offset.
        float d = glm::distance(soldier->transform().position(), player().transform().position());
        bool inRange = d < 300.0f;
        framesInRange += inRange;
        // Judged only in the frame of the crossing, so a flash that lingered for even one frame
        // would fail.
        if (wasInRange && !inRange)
            stoppedOnLeaving = !soldier->BoatEnemyStartFiring && !muzzleOf(*soldier).isEmitting();
        wasInRange = inRange;
        ASSERT_LT(engine().time().frameCount(), 60 * 60) << "the boat sails on";
    }
    // The 200 units from z 100 to z 300 at 40 a second take 5 s, about 300 frames, so 240 leaves
    // slack.
    EXPECT_GT(framesInRange, 60 * 4);
    EXPECT_TRUE(stoppedOnLeaving) << "the flash stops the frame the soldier leaves the radius";
    const int hits = count("hit");
    EXPECT_GE(hits, 3);
    stepSeconds(3.0);
    EXPECT_EQ(count("hit"), hits) << "out of range: no more shots";
}

TEST_F(BoatEnemyAIscriptTest, DeathReportsInOrderAndADeadSoldierFiresNoMore) {
    for (bool headShot : {false, true}) {
        BoatEnemyAIscript& s = boatSoldier({0, 0, 50});
        stepSeconds(1.5);
        // Drops the hits of the first 1.5 s, so that the exact comparison below sees only what the
        // death reports.
        journal.clear();
        killLikeAWeapon(s.gameObject(), headShot);
        std::vector<std::string> expected{"soldier", "HideHUDLayer"};
        if (headShot)
            expected.insert(expected.begin(), "headshot");
        EXPECT_EQ(journal, expected);
        EXPECT_TRUE(s.EnemySoldierCamera->enabled());
        EXPECT_FALSE(muzzleOf(s).isEmitting());
        stepSeconds(0.5);
        EXPECT_GT(s.gameObject().getComponent<tw::Animation>()->weight("death"), 0.999f);
        stepSeconds(1.5);
        EXPECT_EQ(count("hit"), 0) << "in the 2 s before its removal";
        scene().destroyImmediate(&s.gameObject());
    }
}

} // namespace
