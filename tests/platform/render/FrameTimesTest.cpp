/*
 * Checks the arithmetic behind frame-time reports and the controller that picks a render scale
 * from frame times. The frame-time tests feed in hand-made frames whose results can be worked out
 * on paper: the summary figures, GPU times that arrive late, and the text written to disk. The
 * scale test keeps one RenderScale through all its steps, so each step starts from the state the
 * one before it left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/render/FrameTimes.h"
#include "platform/render/RenderScale.h"

namespace tw::test {
namespace {

// The third value is the GPU time; -1 stands for a frame without one, which is why the summary's
// GPU mean must come out negative too.
std::vector<FrameTime> framesOf(std::initializer_list<float> ms) {
    std::vector<FrameTime> out;
    for (float m : ms)
        out.push_back({m, m * 0.5f, -1.0f, m * 0.25f});
    return out;
}

TEST(FrameTimesTest, SummaryGivesMeanMedianAndTheSlowestPercent) {
    struct Case {
        std::vector<FrameTime> frames;
        double medianMs, meanMs, onePercentLowFps;
    };
    std::vector<FrameTime> hundred(99, FrameTime{10.0f, 0, -1, 0});
    hundred.push_back({50.0f, 0, -1, 0}); // one hitch in a hundred frames is the whole 1 %-low
    std::vector<FrameTime> twoHundred = hundred;
    twoHundred.insert(twoHundred.end(), hundred.begin(), hundred.end()); // two hitches: the slowest two
    // Under a hundred frames the slowest one alone makes the 1 %-low: 40 ms in {40, 10, 20} gives
    // 1000 / 40 = 25 fps. An even count takes the mean of the middle two, so {10, 30} has the
    // median 20. The hundred has the mean (99 * 10 + 50) / 100 = 10.4.
    const Case cases[] = {
        {framesOf({20}), 20, 20, 50},
        {framesOf({10, 30}), 20, 20, 1000.0 / 30},
        {framesOf({40, 10, 20}), 20, 70.0 / 3, 25},
        {hundred, 10, 10.4, 20},
        {twoHundred, 10, 10.4, 20},
    };
    for (const Case& c : cases) {
        FrameSummary s = FrameSummary::of(c.frames);
        EXPECT_DOUBLE_EQ(s.medianMs, c.medianMs) << c.frames.size();
        EXPECT_NEAR(s.meanMs, c.meanMs, 1e-4) << c.frames.size();
        EXPECT_NEAR(s.onePercentLowFps, c.onePercentLowFps, 1e-4) << c.frames.size();
        EXPECT_LT(s.gpuMeanMs, 0.0); // no GPU times given
    }
    EXPECT_EQ(FrameSummary::of({}).frames, 0u);
}

TEST(FrameTimesTest, LateGpuTimesLandOnTheirFrameAndTheOverlayKeepsOnlyRecentFrames) {
    FrameTimes times;
    // Ten frames more than are kept push out frames 0 to 9, so kept()[k] holds frame k + 10. Each
    // frame's time equals the number record returns, which shows below which frame sits where.
    for (size_t i = 0; i < FrameTimes::kRecent + 10; ++i)
        EXPECT_EQ(times.record({float(i), 0, -1, 0}), i);
    times.setGpu(FrameTimes::kRecent + 5, 3.0f);
    times.setGpu(2, 9.0f); // no longer kept: ignored
    times.setGpu(FrameTimes::kRecent + 6, 2.04e6f); // a driver's garbage first answer: ignored
    std::vector<FrameTime> kept = times.kept();
    ASSERT_EQ(kept.size(), FrameTimes::kRecent);
    EXPECT_FLOAT_EQ(kept.front().frame, 10.0f);
    EXPECT_FLOAT_EQ(kept.back().frame, float(FrameTimes::kRecent + 9));
    // Frame kRecent + 5 sits at index kRecent + 5 - 10. Its neighbour was offered only the refused
    // value, so it still has no GPU time.
    EXPECT_FLOAT_EQ(kept[FrameTimes::kRecent - 5].gpu, 3.0f);
    EXPECT_LT(kept[FrameTimes::kRecent - 4].gpu, 0.0f);
    // The times rise with each frame, so the median equals the last one only if the newest frame
    // alone is counted.
    EXPECT_FLOAT_EQ(times.recentSummary(1).medianMs, float(FrameTimes::kRecent + 9));
}

TEST(FrameTimesTest, TheStatsFileHoldsEveryFrameAndTheSummary) {
    FrameTimes times;
    times.setKeepAll(true);
    // 250 frames each of 10 and 20 ms: the middle two average 15, and the slowest five are all 20
    // ms, hence 50 fps.
    for (int i = 0; i < 500; ++i)
        times.record({i % 2 ? 20.0f : 10.0f, 5.0f, 4.0f, 1.0f, 30.0f});
    times.setEmptyFrameFps(400.0);
    const std::string path = (std::filesystem::temp_directory_path() / "tw-frame-times.txt").string();
    ASSERT_TRUE(times.write(path));
    std::ifstream in(path);
    std::string line, summary;
    int frames = 0;
    // A line without a leading # counts as a frame, so a blank line or an unmarked heading would
    // break the count.
    while (std::getline(in, line)) {
        if (line.rfind('#', 0) == 0)
            summary += line + "\n";
        else
            ++frames;
    }
    std::filesystem::remove(path);
    EXPECT_EQ(frames, 500);
    EXPECT_NE(summary.find("frames 500"), std::string::npos) << summary;
    EXPECT_NE(summary.find("median 15.00 ms"), std::string::npos) << summary;
    EXPECT_NE(summary.find("1%-low 50.0 fps"), std::string::npos) << summary;
    EXPECT_NE(summary.find("gpu 4.00 ms"), std::string::npos) << summary;
    EXPECT_NE(summary.find("process cpu 30.00 ms"), std::string::npos) << summary;
    EXPECT_NE(summary.find("empty frame 400.0 fps"), std::string::npos) << summary;
    EXPECT_FALSE(times.write("/nonexistent-folder/times.txt"));
}

// Feeds whole windows of one frame time to the automatic scale.
float settle(RenderScale& scale, float frameMs, int windows) {
    // Whole windows only, so no half-filled window carries over into the next call.
    for (int w = 0; w < windows; ++w)
        for (size_t i = 0; i < RenderScale::kWindow; ++i)
            scale.frame(frameMs);
    return scale.value();
}

TEST(RenderScaleTest, AutomaticScaleFollowsTheFrameRateWithinItsBoundsAndAFixedOneStays) {
    RenderScale scale;
    EXPECT_FLOAT_EQ(settle(scale, 40.0f, 1), 1.0f); // the first window after a (re)start is not counted
    const float lowered = settle(scale, 40.0f, 1);
    EXPECT_LT(lowered, 1.0f);
    EXPECT_GE(lowered, 0.6f); // about a third at most per step
    EXPECT_FLOAT_EQ(settle(scale, 100.0f, 10), RenderScale::kMin);
    EXPECT_FLOAT_EQ(settle(scale, 15.0f, 10), RenderScale::kMin); // at the target: stays
    EXPECT_FLOAT_EQ(settle(scale, 5.0f, 40), 1.0f);                 // plenty of room: back to full size

    // From here on the slow frames must not move the scale. A fixed value is still held to the
    // lower bound: 0.1 becomes kMin.
    scale.setFixed(0.75f);
    EXPECT_FLOAT_EQ(settle(scale, 100.0f, 5), 0.75f);
    scale.setFixed(0.1f);
    EXPECT_FLOAT_EQ(scale.value(), RenderScale::kMin);
}

} // namespace
} // namespace tw::test
