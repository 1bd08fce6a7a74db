// The player's health bar and the mission countdown on the mission HUD.
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "core/Constants.h"
#include "core/EventBroadcaster.h"
#include "core/HealthBarManager.h"
#include "core/TimerTextScript.h"
#include "platform/scene/Engine.h"

namespace coretest {
namespace {

// loadMission() leaves game time frozen and startMission() lets it run, so tests that need the
// countdown to move call both, in that order. The tests then write the static Constants between
// frames to reach a given state without playing up to it.
class HealthBarAndCountdownTest : public MissionFixture {
protected:
    // The way enemy bullets reach the hub: a direct call on the component of "Broadcaster".
    void bulletHits(int count) {
        auto* hub = scene().find("Broadcaster")->getComponent<EventBroadcaster>();
        for (int i = 0; i < count; ++i)
            hub->SoldierBulletCollidePlayer();
    }
    glm::vec3 barScale() { return object("HUD/HealthBar").transform().localScale(); }
};

TEST_F(HealthBarAndCountdownTest, EachBulletHitShortensTheBarByOnePointOfFullHealth) {
    loadMission(1);
    startMission();
    bulletHits(1);
    // Full health is 500, so one hit takes 1/500 = 0.002 off the bar's x scale.
    EXPECT_FLOAT_EQ(barScale().x, 1.0f - 0.002f);
    bulletHits(499);
    // The tolerance absorbs the rounding error built up over 500 separate subtractions.
    EXPECT_NEAR(barScale().x, 0.0f, 1e-4) << "500 hits take the whole bar";
    EXPECT_FLOAT_EQ(barScale().y, 0.1f);
    EXPECT_FLOAT_EQ(barScale().z, 1.0f);
    bulletHits(10);
    // 510 hits put the scale near 1 - 510 * 0.002 = -0.02; the bar stays shown because no frame
    // has run to declare the loss.
    EXPECT_LT(barScale().x, -0.019f) << "not clamped";
    EXPECT_TRUE(shown("HUD/HealthBar"));
}

TEST_F(HealthBarAndCountdownTest, AHitAfterTheLossHidesTheBar) {
    loadMission(1);
    startMission();
    Constants::playerHealth = 0;
    // The controller declares the loss during this frame; the hit must come after it to take the
    // hiding path, which leaves the scale at 1.
    step(1);
    ASSERT_TRUE(Constants::isGameOver);
    bulletHits(1); // a chase helicopter firing on during the game-over second
    EXPECT_FALSE(shown("HUD/HealthBar"));
    EXPECT_FLOAT_EQ(barScale().x, 1.0f);
}

TEST_F(HealthBarAndCountdownTest, TheBarLeavesTheListWithItsComponentAndSurvivesAMissingBar) {
    loadMission(1);
    EXPECT_EQ(EventBroadcaster::SoldierBulletCollidePlayerEventMsg.count(), 1);
    // The bar goes first, while the component on PlayerHealth is still subscribed, so the next hit
    // runs its handler with no bar to find. Destroying PlayerHealth afterwards must take the
    // handler off the static list.
    scene().destroyImmediate(&object("HUD/HealthBar"));
    bulletHits(1); // nothing to shorten: nothing happens
    scene().destroyImmediate(&object("PlayerHealth"));
    EXPECT_EQ(EventBroadcaster::SoldierBulletCollidePlayerEventMsg.count(), 0);
}

TEST_F(HealthBarAndCountdownTest, CountdownShowsWholeSecondsTruncatedTowardZeroNeverBelowZero) {
    loadMission(1);
    EXPECT_EQ(text("HUD/TimerText"), "300") << "a 300 s mission shows 300 at start";
    startMission();
    Constants::isGameSlow = true; // hold the countdown at the values below
    struct Case {
        float secondsLeft;
        const char* shown;
        int value; // TimerTextScript.TimeValue
    };
    // The cast drops the fraction toward zero, so -0.99 gives 0 and -2.5 gives -2. Only the text
    // is held at 0; secondsLeft() keeps the negative value.
    for (const Case& c : {Case{299.6f, "299", 299}, Case{1.0f, "1", 1}, Case{0.99f, "0", 0}, Case{-0.99f, "0", 0},
                          Case{-1.0f, "0", -1}, Case{-2.5f, "0", -2}}) {
        Constants::TimeForWave = c.secondsLeft;
        step(1);
        EXPECT_EQ(text("HUD/TimerText"), c.shown) << c.secondsLeft;
        EXPECT_EQ(object("Countdown").getComponent<TimerTextScript>()->secondsLeft(), c.value) << c.secondsLeft;
    }
}

TEST_F(HealthBarAndCountdownTest, CountdownRunsOnGameTimeOnlyWhilePlaying) {
    loadMission(1);
    stepSeconds(2.0);
    EXPECT_EQ(Constants::TimeForWave, 300.0f) << "frozen behind the objective layer";
    startMission();
    stepSeconds(2.5);
    EXPECT_NEAR(Constants::TimeForWave, 297.5f, 1e-3);
    EXPECT_EQ(text("HUD/TimerText"), "297") << "297.5 s left";

    engine().time().setTimeScale(0.3f);
    // This flag stops the countdown altogether; the 0.3 time scale alone would only slow it, as
    // the next second shows.
    Constants::isGameSlow = true; // the slow motion of a sniper hit
    stepSeconds(2.0);
    EXPECT_NEAR(Constants::TimeForWave, 297.5f, 1e-3);
    Constants::isGameSlow = false;
    stepSeconds(1.0);
    // One second at a scale of 0.3 takes 0.3 off: 297.5 - 0.3 = 297.2.
    EXPECT_NEAR(Constants::TimeForWave, 297.2f, 1e-3) << "scaled by the time scale";

    auto* countdown = object("Countdown").getComponent<TimerTextScript>();
    engine().time().setTimeScale(1.0f);
    // The request lasts one frame: the countdown skips that frame's time and clears the flag
    // itself, so the following frame takes 1/60 s again.
    countdown->RestartTimer = true;
    step(1);
    EXPECT_FALSE(countdown->RestartTimer);
    EXPECT_NEAR(Constants::TimeForWave, 297.2f, 1e-3) << "the held frame counts nothing";
    step(1);
    EXPECT_NEAR(Constants::TimeForWave, 297.2f - 1.0f / 60.0f, 1e-3);
}

TEST_F(HealthBarAndCountdownTest, LossAtHalfASecondWhileTheDisplayShowsZero) {
    loadMission(1);
    startMission();
    Constants::TimeForWave = 0.6f;
    step(1);
    // 0.6 s already shows as 0 although the mission is still open, since the loss test uses the
    // unrounded time.
    EXPECT_EQ(text("HUD/TimerText"), "0");
    // The controller tests the countdown as the frame finds it, before the countdown takes the frame's time.
    float before = Constants::TimeForWave;
    // The first step leaves about 0.583 s, and at 1/60 s a frame the limit is some five frames
    // away, so 20 is ample and only keeps a failure from looping forever.
    for (int frame = 0; frame < 20; ++frame) {
        before = Constants::TimeForWave;
        step(1);
        if (Constants::isGameOver)
            break;
        EXPECT_GT(before, 0.5f) << "a frame that found 0.5 s or less must lose";
    }
    EXPECT_TRUE(Constants::isGameOver);
    EXPECT_LE(before, 0.5f);
    // The value before the losing frame must lie within one frame's time below 0.5; anything lower
    // would mean that an earlier frame had missed the loss.
    EXPECT_GT(before, 0.5f - 1.0f / 60.0f) << "lost in the first frame at or below 0.5 s";
}

} // namespace
} // namespace coretest
