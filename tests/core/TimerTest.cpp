/*
 * Checks an interval timer by advancing engine time in chosen steps and asking it whether its
 * interval has passed. A timer has to be started before it can answer true, and each true answer
 * counts one opening and begins a new interval at that moment. The tests cover the exact boundary,
 * late asking, time scale, pausing, restarting and shifts of the start time. Most steps are 0.25
 * s, which binary floating point holds exactly, so sums can be compared for equality.
 */
#include "core/Timer.h"

#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace {

class TimerTest : public tw::test::EngineFixture {
protected:
    // As a user's CreateTimer makes one: a timer object with the interval set.
    Timer& timer(float delay) {
        Timer* t = scene().createObject("Timer")->addComponent<Timer>();
        t->timeDelay = delay;
        return *t;
    }
};

// Seven steps of 0.25 s and one of 0.24 s make 1.99 s, and the last 0.01 s reaches 2.0 s. The
// second opening is measured from there and falls at 4.0 s.
TEST_F(TimerTest, OpensFirstAtTheIntervalThenOncePerInterval) {
    Timer& t = timer(2.0f);
    t.StartTimer();
    step(7, 0.25);
    step(1, 0.24);
    EXPECT_FALSE(t.Toggle()) << "1.99 s after the start";
    step(1, 0.01);
    EXPECT_TRUE(t.Toggle()) << "2.0 s after the start";
    EXPECT_FALSE(t.Toggle()) << "asked again at once";
    step(7, 0.25);
    EXPECT_FALSE(t.Toggle()) << "1.75 s after the last opening";
    step(1, 0.25);
    EXPECT_TRUE(t.Toggle());
    EXPECT_EQ(t.GetToggleCount(), 2);
}

// Five seconds hold two whole intervals of 2 s, yet each ask yields a single opening.
TEST_F(TimerTest, IntervalsThatPassUnaskedAreNotBanked) {
    Timer& t = timer(2.0f);
    t.StartTimer();
    for (int ask = 1; ask <= 3; ++ask) {
        step(20, 0.25); // 5 s
        EXPECT_TRUE(t.Toggle()) << "ask " << ask;
        EXPECT_EQ(t.GetToggleCount(), ask);
    }
    // Re-anchored on the moment of the last answer (15 s), not on a grid of 2 s steps (16 s).
    step(6, 0.25);
    // The time is now 16.5 s. A timer that kept to a 2 s grid would have opened again at 16 s, so
    // false tells the two schemes apart.
    EXPECT_FALSE(t.Toggle()) << "1.5 s after the last opening";
}

TEST_F(TimerTest, RunsOnScaledLevelTime) {
    Timer& slow = timer(2.0f);
    engine().time().setTimeScale(0.3f);
    slow.StartTimer();
    stepSeconds(6.6);
    EXPECT_FALSE(slow.Toggle()) << "6.6 s of real time at 0.3 is 1.98 s of level time";
    // The extra 0.1 s brings the total to 6.7 s of real time, which is 2.01 s of level time.
    stepSeconds(0.1);
    EXPECT_TRUE(slow.Toggle()) << "2 s of level time take about 6.7 s at time scale 0.3";

    Timer& halted = timer(0.5f);
    engine().time().setTimeScale(0.0f);
    halted.StartTimer();
    stepSeconds(3.0);
    EXPECT_FALSE(halted.Toggle()) << "time scale 0 stands the timer still";
    EXPECT_EQ(halted.GetElapsedSeconds(), 0.0f);
}

TEST_F(TimerTest, StoppedOrPausedAnswersFalseAndKeepsItsSeconds) {
    // An interval of 0 would open at once if the timer were running, so only the missing start can
    // explain the refusal.
    Timer& never = timer(0.0f);
    step(30);
    EXPECT_FALSE(never.Toggle());
    EXPECT_EQ(never.seconds, -1.0) << "a refused toggle stores nothing";
    EXPECT_EQ(never.GetElapsedTime(), -1) << "the initial seconds, truncated";

    Timer& t = timer(2.0f);
    t.StartTimer();
    step(4, 0.25);
    // This query also stores its result in seconds, which is the value that has to stand through
    // the pause below.
    EXPECT_EQ(t.GetElapsedSeconds(), 1.0f);
    t.pause();
    step(12, 0.25);
    EXPECT_FALSE(t.Toggle());
    EXPECT_EQ(t.seconds, 1.0) << "paused: seconds stand at the last query";
    EXPECT_EQ(t.GetElapsedTime(), 1);
    t.resume();
    EXPECT_EQ(t.GetElapsedSeconds(), 1.0f) << "the 3 s of pause do not count";
    // Counting goes on from 1.0 s: three steps give 1.75 s, and the fourth reaches the interval of
    // 2 s.
    step(3, 0.25);
    EXPECT_FALSE(t.Toggle());
    step(1, 0.25);
    EXPECT_TRUE(t.Toggle());

    t.Stop();
    EXPECT_FALSE(t.isStarted);
    EXPECT_FALSE(t.Toggle());
}

TEST_F(TimerTest, StartingTwiceKeepsTheFirstStartAndStopRestarts) {
    Timer& t = timer(2.0f);
    t.StartTimer();
    step(4, 0.25);
    // This start comes 1 s after the first. If it took effect, only 1 s would have passed at the
    // ask below and the timer would stay shut.
    t.StartTimer();
    step(4, 0.25);
    EXPECT_TRUE(t.Toggle()) << "2 s after the first start";

    t.Stop();
    t.StartTimer();
    // One opening was counted before the stop, so 0 shows that stopping and starting again clears
    // the count.
    EXPECT_EQ(t.GetToggleCount(), 0);
    step(6, 0.25);
    EXPECT_FALSE(t.Toggle()) << "1.5 s after the restart";
    step(2, 0.25);
    EXPECT_TRUE(t.Toggle());
}

// The elapsed time may equal the interval, so 0 s passes an interval of 0 even when asked twice in
// the same frame.
TEST_F(TimerTest, ZeroIntervalOpensOnEveryAsk) {
    Timer& t = timer(0.0f);
    t.StartTimer();
    EXPECT_TRUE(t.Toggle());
    EXPECT_TRUE(t.Toggle());
    step(1);
    EXPECT_TRUE(t.Toggle());
    EXPECT_EQ(t.GetToggleCount(), 3);
}

// Increment moves the start later and Decrement moves it earlier. With now at 2 s, a start at 0
// plus 1.5 leaves 0.5 s elapsed, while 1.0 plus 1.5 gives 2.5, which is past now and resets the
// timer. Likewise 1.0 minus 0.5 leaves 1.5 s elapsed, and 0.5 minus 1.0 falls below 0 and resets
// it.
TEST_F(TimerTest, IncrementAndDecrementThatOverrunLeaveTheTimerReset) {
    struct Case {
        const char* what;
        float startedAt; // level time of StartTimer
        bool increment;
        float amount;
        bool stillStarted;
        float elapsedAfter; // level time 2 s
    };
    const Case cases[] = {
        {"increment within the elapsed time", 0.0f, true, 1.5f, true, 0.5f},
        {"increment past now", 1.0f, true, 1.5f, false, 0.0f},
        {"decrement to above 0", 1.0f, false, 0.5f, true, 1.5f},
        {"decrement below 0", 0.5f, false, 1.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        // Each case needs level time to begin at 0, so the engine is replaced. The old one is
        // destroyed before the new one is built.
        engine_.reset();
        engine_ = std::make_unique<tw::Engine>();
        Timer& t = timer(5.0f);
        // Start times are multiples of 0.25, so the division is exact and the cast drops nothing:
        // 1.0 gives 4 steps before the start and 4 after it.
        step(int(c.startedAt / 0.25f), 0.25);
        t.StartTimer();
        step(int((2.0f - c.startedAt) / 0.25f), 0.25);
        if (c.increment)
            t.Increment(c.amount);
        else
            t.Decrement(c.amount);
        EXPECT_EQ(t.isStarted, c.stillStarted) << c.what;
        if (c.stillStarted) {
            EXPECT_EQ(t.GetElapsedSeconds(), c.elapsedAfter) << c.what;
        } else {
            EXPECT_EQ(t.start, 2.0) << c.what << ": reset anchors at now";
            EXPECT_EQ(t.startTime, 0.0) << c.what;
            EXPECT_FALSE(t.Toggle()) << c.what;
        }
    }
}

} // namespace
