/*
 * Feeds mouse, finger and key events to an Input and checks what a game polling it reads in the
 * frame that follows. The tests queue events, call beginFrame to start a frame, then read phases,
 * edges and positions that hold for that frame. No state is shared, since each test makes its own
 * Input.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace tw {
namespace {

TEST(InputTest, MouseStandsInForOneTouchWithPhases) {
    Input in;
    in.mouseButtonEvent(0, true, {100, 50});
    in.beginFrame(0.016f);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.touch(0).fingerId, Input::kMouseFingerId);
    EXPECT_TRUE(in.mouseButtonDown(0));
    EXPECT_TRUE(in.mouseButton(0));

    // With no new event the held touch turns Stationary, and the down edge is gone after its one
    // frame.
    in.beginFrame(0.016f);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(in.mouseButtonDown(0));

    // The delta is taken from the press position: (110 - 100, 55 - 50) = (10, 5).
    in.mouseMove({110, 55});
    in.beginFrame(0.016f);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.touch(0).deltaPosition, glm::vec2(10, 5));

    // An ended touch stays listed for the frame that reports Ended and goes with the next one.
    in.mouseButtonEvent(0, false, {110, 55});
    in.beginFrame(0.016f);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(in.mouseButtonUp(0));
    in.beginFrame(0.016f);
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTest, PressAndReleaseWithinOneFrameStillShowBothPhases) {
    Input in;
    // Both events arrive before a frame starts, so the end is held back one frame; otherwise a
    // poller would miss the tap.
    in.fingerEvent(3, TouchPhase::Began, {5, 5});
    in.fingerEvent(3, TouchPhase::Ended, {5, 5});
    in.beginFrame(0.016f);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    in.beginFrame(0.016f);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
}

TEST(InputTest, SeveralFingersKeepTheirIds) {
    Input in;
    in.fingerEvent(1, TouchPhase::Began, {10, 10});
    in.fingerEvent(2, TouchPhase::Began, {200, 10});
    in.beginFrame(0.016f);
    ASSERT_EQ(in.touchCount(), 2);
    // Finger 1 keeps index 0 while it reports Ended. Once it is gone finger 2 moves down to index
    // 0, so only fingerId follows a finger across frames.
    in.fingerEvent(1, TouchPhase::Ended, {10, 10});
    in.fingerEvent(2, TouchPhase::Moved, {210, 10});
    in.beginFrame(0.016f);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Moved);
    in.beginFrame(0.016f);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).fingerId, 2);
}

TEST(InputTest, KeysAndAxis) {
    Input in;
    in.keyEvent("d", true);
    in.beginFrame(0.016f);
    EXPECT_TRUE(in.keyDown("d"));
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), 1.0f);
    // "d" counts +1 and "left" -1, which sum to 0 while both are held.
    in.keyEvent("left", true);
    in.beginFrame(0.016f);
    EXPECT_FALSE(in.keyDown("d"));
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.0f);
    in.releaseAll();
    in.beginFrame(0.016f);
    EXPECT_TRUE(in.keyUp("d"));
    EXPECT_FALSE(in.key("left"));
}

} // namespace
} // namespace tw

namespace tw {
namespace {

// A touch screen reports its finger itself and drives the primary button too, without a second touch.
TEST(InputTest, ATouchScreenFingerDrivesThePrimaryButtonWithoutAStandInTouch) {
    Input in;
    in.fingerEvent(1, TouchPhase::Began, {40, 60});
    // The last argument, false, keeps the press from adding a mouse touch, so the count is 1 and
    // not 2.
    in.mouseButtonEvent(0, true, {40, 60}, false);
    in.beginFrame(0.016f);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).fingerId, 1);
    EXPECT_TRUE(in.mouseButtonDown(0));
    in.fingerEvent(1, TouchPhase::Moved, {50, 60});
    in.mouseMove({50, 60});
    in.fingerEvent(1, TouchPhase::Ended, {50, 60});
    in.mouseButtonEvent(0, false, {50, 60}, false);
    in.beginFrame(0.016f);
    EXPECT_EQ(in.touchCount(), 1);
    EXPECT_TRUE(in.mouseButtonUp(0));
    EXPECT_EQ(in.mousePosition(), glm::vec2(50, 60));
}

} // namespace
} // namespace tw
