/*
 * Drives soldiers through simulated frames and checks how they engage, fire, patrol, freeze on a
 * head shot and die. The tests take a soldier from islandSoldier, step the scene, then read the
 * script's public fields, its animation and muzzle, and the fixture's journal of reported events.
 * Timer fields are read or changed only after a first step. The player's health, the pause flags
 * and slow motion live in Constants, so they outlast a soldier that a loop destroys.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <set>

#include "EnemyFixture.h"
#include "core/Constants.h"
#include "core/Timer.h"
#include "enemies/EnemyDamageManager.h"
#include "enemies/NavmeshAgentScript.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/anim/Animation.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"

using enemytest::EnemyFixture;

namespace {

class NavmeshAgentScriptTest : public EnemyFixture {
protected:
    tw::Animation& animationOf(NavmeshAgentScript& s) { return *s.gameObject().getComponent<tw::Animation>(); }
    tw::ParticleSystem& muzzleOf(NavmeshAgentScript& s) {
        return *s.EnemySoldierMuzzle->getComponent<tw::ParticleSystem>();
    }
};

// 299.9 engages and 300.0 does not, so the range test is strict. The last case lies far outside at
// 1000 units and engages through HitAPlayer alone. The two timers are checked as opposites: in
// either state one runs and the other does not.
TEST_F(NavmeshAgentScriptTest, EngagesStrictlyInsideThreeHundredUnitsOrOnTheAlarm) {
    struct Case {
        float distance;
        bool alarm;
        bool engaged;
    } cases[] = {{299.9f, false, true},
                 {300.0f, false, false},
                 {300.1f, false, false},
                 {10.0f, false, true},
                 {1000.0f, true, true}};
    for (const Case& c : cases) {
        NavmeshAgentScript& s = islandSoldier({0, 0, c.distance});
        s.HitAPlayer = c.alarm;
        step();
        EXPECT_EQ(s.isFiringStart, c.engaged) << c.distance << (c.alarm ? " with the alarm" : "");
        EXPECT_EQ(s.MovementTimer->isStarted, !c.engaged) << "patrol rhythm runs only while patrolling";
        EXPECT_EQ(s.RunningTimer->isStarted, c.engaged);
        scene().destroyImmediate(&s.gameObject());
    }
}

TEST_F(NavmeshAgentScriptTest, AnEngagedSoldierHitsThePlayerOnceASecondExceptInSlowMotion) {
    NavmeshAgentScript& s = islandSoldier({0, 0, 1000});
    s.HitAPlayer = true; // engaged from far away
    const float full = Constants::playerHealth;
    step();
    s.RunningTimer->SetTimeDuration(1000.0f); // keep it standing, so its flash is never cut short
    // The step above already used one frame, so the total is 10.05 s. At one point a second that
    // makes about 10 points; the margin of 1 allows for where the first shot falls.
    stepSeconds(10.05 - 1.0 / 60.0);
    EXPECT_NEAR(full - Constants::playerHealth, 10.0f, 1.0f);
    EXPECT_EQ(count("hit"), int(full - Constants::playerHealth)) << "one event per point of damage";

    Constants::isGameSlow = true;
    const float before = Constants::playerHealth;
    const int hits = count("hit");
    int flashes = 0;
    bool wasEmitting = false;
    for (int i = 0; i < 60 * 5; ++i) {
        step();
        bool emitting = muzzleOf(s).isEmitting();
        // Counts the starts of flashes, not the frames they last: the sum grows only when emission
        // goes from off to on. A flash of ten frames adds 1 on its first frame and 0 on the other
        // nine.
        flashes += emitting && !wasEmitting;
        wasEmitting = emitting;
    }
    EXPECT_EQ(Constants::playerHealth, before) << "no damage in slow motion";
    EXPECT_EQ(count("hit"), hits) << "and no event";
    EXPECT_GE(flashes, 1) << "but the muzzle still flashes";
}

TEST_F(NavmeshAgentScriptTest, PausedOrOverTheFireTimerIsNotEvenAsked) {
    // Goes through pointers to the two flags so that each is tested alone: one is cleared at the
    // end of its round before the next is set. At 50 units the soldier would otherwise engage and
    // fire.
    for (bool* flag : {&Constants::isGamePaused, &Constants::isGameOver}) {
        NavmeshAgentScript& s = islandSoldier({0, 0, 50});
        *flag = true;
        stepSeconds(3.0);
        EXPECT_EQ(s.SoldierFireTimer->GetToggleCount(), 0);
        EXPECT_EQ(s.SoldierFireTimer->seconds, -1.0) << "a timer that was asked stores the elapsed time";
        EXPECT_EQ(count("hit"), 0);
        *flag = false;
        scene().destroyImmediate(&s.gameObject());
    }
}

// The expected distance goes with the square of the frame time: 300 / 3600 = 0.083 units at 1/60 s
// and 300 / 900 = 0.333 at 1/30 s, against 5 and 10 units if the time entered only once.
TEST_F(NavmeshAgentScriptTest, PatrolWalksAtThreeHundredTimesTheFrameTimeAndTurnsAtEachChange) {
    for (double dt : {1.0 / 60.0, 1.0 / 30.0}) {
        NavmeshAgentScript& s = islandSoldier({0, 0, 2000}, /*walking=*/true);
        s.LookPosition.reset(&s.gameObject()); // roam around where it stands
        step(3, dt);                           // start, then settle onto the ground
        glm::vec3 a = s.transform().position();
        step(1, dt);
        glm::vec3 b = s.transform().position();
        float perFrame = glm::length(glm::vec2(b.x - a.x, b.z - a.z));
        // The velocity handed to the simple move is already scaled by the frame time once.
        EXPECT_NEAR(perFrame, 300.0f * float(dt * dt), 1e-3f) << "dt " << dt;
        EXPECT_TRUE(animationOf(s).isPlaying("walk"));
        scene().destroyImmediate(&s.gameObject());
    }

    // The walk/stand rhythm: each change flips the gait and takes a new heading.
    NavmeshAgentScript& s = islandSoldier({0, 0, 2000}, true);
    step();
    const float interval = s.MovementTimer->timeDelay;
    glm::vec3 heading = s.transform().forward();
    // Stops 0.1 s short of the change, then goes 0.2 s on, so the two checks lie on either side of
    // it. The thirty frames stepped later are half a second, well inside the shortest phase of 3
    // s.
    stepSeconds(interval - 0.1);
    EXPECT_TRUE(s.ismoving);
    stepSeconds(0.2);
    EXPECT_FALSE(s.ismoving);
    EXPECT_FALSE(tw::nearlyEqual(s.transform().forward(), heading));
    glm::vec3 p = s.transform().position();
    step(30);
    EXPECT_LT(glm::distance(s.transform().position(), p), 1e-3f) << "standing";
    EXPECT_TRUE(animationOf(s).isPlaying("idle"));
}

TEST_F(NavmeshAgentScriptTest, PhaseLengthsAndHeadingsAreWholeNumbersWithExclusiveUpperBounds) {
    std::set<float> walks, runs;
    // The random heading faces LookPosition + (a, 0, b). Seen from a LookPosition very far along z, the
    // direction gives a; from one very far along x, b.
    constexpr float kFar = 1.0e6f;
    tw::GameObject* alongZ = scene().createObject("AlongZ");
    alongZ->transform().setPosition({0, 0, kFar});
    tw::GameObject* alongX = scene().createObject("AlongX");
    alongX->transform().setPosition({kFar, 0, 0});
    float minA = 1e9f, maxA = -1e9f, minB = 1e9f, maxB = -1e9f;
    tw::GameObject* farAway = scene().createObject("FarAway");
    // Far beyond the 300 units of the range check, so the soldier does not engage and patrol alone
    // sets its heading.
    farAway->transform().setPosition({0, -1.0e7f, 0});
    for (int i = 0; i < 160; ++i) {
        NavmeshAgentScript& s = islandSoldier({0, 0, 0}, true);
        s.Target.reset(farAway); // stays on patrol
        s.LookPosition.reset(i % 2 ? alongX : alongZ);
        step();
        walks.insert(s.MovementTimer->timeDelay);
        runs.insert(s.RunningTimer->timeDelay);
        s.MovementTimer->SetTimeDuration(0.0f); // the next frame toggles walking and takes a heading
        step();
        glm::vec3 f = s.transform().forward();
        if (i % 2) {
            // Dividing the components cancels the length of the direction, and multiplying by kFar
            // brings back the offset. The other offset leaves a small error: with a = -200 and b =
            // 49 the result is 49 / 999800 * 1000000 = 49.01, which is why the limits below have
            // 0.05 to spare.
            float b = f.z / f.x * kFar;
            minB = std::min(minB, b), maxB = std::max(maxB, b);
        } else {
            float a = f.x / f.z * kFar;
            minA = std::min(minA, a), maxA = std::max(maxA, a);
        }
        scene().destroyImmediate(&s.gameObject());
    }
    // The sets end one below the exclusive limits of 10 and 5. Comparing whole sets catches a
    // missing length as well as a surplus one, and 160 soldiers give each length ample chance to
    // appear.
    EXPECT_EQ(walks, (std::set<float>{3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(runs, (std::set<float>{3, 4}));
    EXPECT_GE(minA, -200.05f);
    EXPECT_LE(maxA, 199.05f) << "200 is never drawn";
    EXPECT_GE(minB, -50.05f);
    EXPECT_LE(maxB, 49.05f) << "50 is never drawn";
    // Looser than the limits above, because each offset gets only 80 draws, too few to count on
    // seeing the extremes.
    EXPECT_LT(minA, -150.0f) << "the whole range is drawn from";
    EXPECT_GT(maxA, 150.0f);
    EXPECT_LT(minB, -35.0f);
    EXPECT_GT(maxB, 35.0f);
}

TEST_F(NavmeshAgentScriptTest, AHeadShotFreezesTheSoldierUntilTheBulletKillsIt) {
    NavmeshAgentScript& s = islandSoldier({0, 0, 40});
    stepSeconds(1.5); // engaged, standing and firing
    ASSERT_TRUE(s.isFiringStart);
    ASSERT_TRUE(animationOf(s).isPlaying("fire"));

    // What the rifle's ray on "IslandEnemyHead" does.
    s.isHeadShotBulletHit = true;
    s.ismoving = false;
    s.MovementTimer->Stop();
    s.isrunning = false;
    s.RunningTimer->Stop();
    s.StopForHeadShot = true;

    const float health = Constants::playerHealth;
    const glm::vec3 p = s.transform().position();
    const glm::quat q = s.transform().rotation();
    player().transform().setPosition({0, 0, 5000}); // out of range: the range check is frozen too
    stepSeconds(6.0);
    EXPECT_EQ(Constants::playerHealth, health) << "no fire";
    // Compared exactly: a frozen soldier must not shift even by the tiny amounts that settling
    // onto the ground would cause.
    EXPECT_EQ(s.transform().position(), p) << "no movement";
    EXPECT_EQ(s.transform().rotation(), q) << "no turning";
    EXPECT_TRUE(s.isFiringStart) << "no range check";
    EXPECT_GT(animationOf(s).weight("fire"), 0.999f) << "the last clip keeps playing";
    EXPECT_FALSE(muzzleOf(s).isEmitting());

    // The soldier was firing earlier, so any hits noted then must go before the exact order of the
    // death reports is compared.
    journal.clear();
    killLikeAWeapon(s.gameObject(), /*headShot=*/true);
    EXPECT_EQ(journal, (std::vector<std::string>{"headshot", "soldier", "HideHUDLayer"}));
}

TEST_F(NavmeshAgentScriptTest, DeathReportsInOrderShowsTheKillCameraAndEndsTheFire) {
    NavmeshAgentScript& s = islandSoldier({0, 0, 40}, true);
    stepSeconds(1.5);
    ASSERT_FALSE(s.EnemySoldierCamera->enabled()) << "off until the soldier dies";
    s.SoldierHealth -= Constants::PlayerBulletFactorSniperGun; // a body shot
    ASSERT_LE(s.SoldierHealth, 0.0f);
    journal.clear();
    killLikeAWeapon(s.gameObject(), /*headShot=*/false);
    EXPECT_EQ(journal, (std::vector<std::string>{"soldier", "HideHUDLayer"})) << "a body shot: no head-shot report";
    EXPECT_TRUE(s.EnemySoldierCamera->enabled());

    const float health = Constants::playerHealth;
    const glm::vec3 p = s.transform().position();
    stepSeconds(0.5);
    EXPECT_GT(animationOf(s).weight("death"), 0.999f);
    stepSeconds(1.5); // the weapon would remove it now
    EXPECT_EQ(Constants::playerHealth, health) << "a dead soldier fires no more";
    EXPECT_EQ(count("hit"), 0);
    EXPECT_LT(glm::distance(s.transform().position(), p), 1e-3f) << "nor moves";
}

TEST_F(NavmeshAgentScriptTest, TheBulletHitPointsReportADeathOnce) {
    NavmeshAgentScript& s = islandSoldier({0, 0, 2000});
    auto* hp = s.gameObject().getComponent<EnemyDamageManager>();
    step();
    // Each hit takes 5 of 100 points: nineteen leave 5, and the twentieth reaches 0 and reports
    // the death. After ten more, HP stands at -50.
    for (int i = 0; i < 19; ++i)
        hp->ApplyDamage();
    EXPECT_EQ(count("soldier"), 0);
    EXPECT_FALSE(s.isDestroyed);
    hp->ApplyDamage(); // the twentieth hit
    EXPECT_EQ(count("soldier"), 1);
    EXPECT_TRUE(s.isDestroyed);
    for (int i = 0; i < 10; ++i)
        hp->ApplyDamage();
    EXPECT_EQ(hp->HP, 100 - 30 * 5) << "later hits still count down";
    EXPECT_EQ(count("soldier"), 1) << "a dead soldier is counted once";
}

TEST_F(NavmeshAgentScriptTest, ASoldierKilledByAWeaponIsNotCountedAgainByItsHitPoints) {
    NavmeshAgentScript& s = islandSoldier({0, 0, 2000});
    auto* hp = s.gameObject().getComponent<EnemyDamageManager>();
    step();
    killLikeAWeapon(s.gameObject(), false);
    s.gameObject().sendMessage("InitailaizeDeath"); // a second weapon landing in the same frame
    // Twenty hits kill by hit points alone, as the test above shows, so this reaches the point
    // where a second report would come.
    for (int i = 0; i < 20; ++i)
        hp->ApplyDamage(); // machine-gun bullets during the 2 s before removal
    EXPECT_EQ(count("soldier"), 1);
    EXPECT_EQ(count("headshot"), 0);
}

TEST_F(NavmeshAgentScriptTest, ABrokenSoldierLogsAndStandsWithoutFailing) {
    // Must exist before the component is added, so that lines logged while it starts are caught
    // too.
    tw::LogCapture logs;
    tw::GameObject* o = scene().createObject("Loner");
    auto* s = o->addComponent<NavmeshAgentScript>(); // no timers, controller, target, clips or muzzle
    s->ismoving = true;
    s->HitAPlayer = true;
    // Two seconds are about 120 frames, enough for a message repeated every frame to show in the
    // counts.
    stepSeconds(2.0);
    s->InitailaizeDeath();
    step();
    EXPECT_TRUE(s->isDestroyed);
    EXPECT_EQ(logs.count("no timer template"), 3) << "one line for each timer it could not make";
    EXPECT_EQ(logs.count("no Target"), 1) << "said once, not every frame";
    EXPECT_EQ(logs.count("EnemySoldierCamera"), 1) << "the death camera it could not switch on";
}

} // namespace
