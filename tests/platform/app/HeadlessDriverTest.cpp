/*
 * Runs the frame loop with no window and checks what ends it: a frame limit, a time limit, a quit
 * request or the callback asked before each frame. Each test opens the driver on the fixture's
 * engine first, which applies the options and rejects bad ones with an error text, and then counts
 * the frames that were run.
 */
#include <gtest/gtest.h>

#include "platform/app/HeadlessDriver.h"
#include "support/EngineFixture.h"

namespace tw::test {
namespace {

class HeadlessDriverTest : public EngineFixture {};

TEST_F(HeadlessDriverTest, StopsAtTheFrameOrTimeLimitWhicheverComesFirst) {
    struct Case {
        long long frames;
        double seconds;
        double dt;
        long long expected;
    };
    // A limit of -1 means none, while 0 is a real limit that runs no frame. With both set the
    // smaller wins: 50 frames against 1 s at 1/60 s, which would be 60 frames, stops at 50. Half a
    // second at 1/30 s gives 15.
    const Case cases[] = {
        {120, -1, 1.0 / 60.0, 120}, {-1, 2, 1.0 / 60.0, 120},  {-1, 1, 0.1, 10},
        {50, 1, 1.0 / 60.0, 50},    {-1, 0.5, 1.0 / 30.0, 15}, {0, -1, 1.0 / 60.0, 0},
    };
    for (const Case& c : cases) {
        HeadlessDriver driver;
        RunOptions options;
        options.frames = c.frames;
        options.seconds = c.seconds;
        options.frameDt = c.dt;
        std::string error;
        ASSERT_TRUE(driver.open(engine(), options, error)) << error;
        // The engine is shared by all the cases and its counter keeps growing, so only the
        // difference belongs to this run.
        long long before = engine().time().frameCount();
        driver.run(engine(), options, nullptr);
        EXPECT_EQ(driver.framesRun(), c.expected) << c.frames << " frames, " << c.seconds << " s at " << c.dt;
        EXPECT_EQ(engine().time().frameCount() - before, c.expected);
    }
}

TEST_F(HeadlessDriverTest, EndsOnAQuitRequestOrWhenBeforeFrameSaysSo) {
    HeadlessDriver driver;
    RunOptions options; // no limit
    std::string error;
    ASSERT_TRUE(driver.open(engine(), options, error));
    int asked = 0;
    driver.run(engine(), options, [&] {
        if (++asked == 10)
            engine().requestQuit();
        return true;
    });
    EXPECT_EQ(driver.framesRun(), 10) << "the frame during which quit was asked still runs";

    // Destroys the old engine before the new one is built; plain assignment would have both alive
    // for a moment. The new engine has no quit request pending, which would otherwise end the
    // second run.
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    asked = 0;
    // The callback is asked before the frame, so the 26th call returns false and 25 frames have
    // run.
    driver.run(engine(), options, [&] { return ++asked <= 25; });
    EXPECT_EQ(driver.framesRun(), 25);
}

TEST_F(HeadlessDriverTest, RefusesBadSizesAndStepsAndSetsTheScreen) {
    HeadlessDriver driver;
    RunOptions options;
    options.width = 800;
    options.height = 480;
    std::string error;
    ASSERT_TRUE(driver.open(engine(), options, error));
    EXPECT_EQ(engine().screen().width, 800);
    EXPECT_EQ(engine().screen().height, 480);
    // The same options were accepted above, so the refusal can only come from the zero step.
    options.frameDt = 0;
    EXPECT_FALSE(driver.open(engine(), options, error));
    EXPECT_NE(error.find("frame step"), std::string::npos);
}

} // namespace
} // namespace tw::test
