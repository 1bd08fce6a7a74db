/*
 * Drives MouseTilt through Input with simulated mouse events. An event goes in first, beginFrame
 * then starts the frame that takes it up, and update returns the tilt for that frame. Each case
 * gets a fresh pair of objects, so no press carries over.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/MouseTilt.h"

namespace tw {
namespace {

// The right button held and the mouse moved from the press point tilts in proportion, up to the cap.
TEST(MouseTiltTest, RightDragTiltsFromWhereItWasPressed) {
    struct Case {
        const char* name;
        glm::vec2 move; // pixels from the press point (screen origin bottom-left)
        glm::vec2 tilt; // g
    };
    const float full = MouseTilt::kMaxTilt, px = MouseTilt::kFullTiltPixels;
    // The cap holds per axis: a drag of three and five times the full travel gives full tilt on
    // both axes, not a vector shortened to that length.
    const Case cases[] = {
        {"no travel", {0, 0}, {0, 0}},
        {"half way right", {px / 2, 0}, {full / 2, 0}},
        {"up the screen is +y", {0, px / 4}, {0, full / 4}},
        {"beyond full travel is capped", {-3 * px, 5 * px}, {-full, full}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input in;
        MouseTilt tilt;
        in.mouseMove({400, 300});
        in.mouseButtonEvent(MouseTilt::kButton, true, {400, 300});
        in.beginFrame(0.016f);
        // Zero although the cursor is at (400, 300): travel is counted from the press, not from
        // the screen's corner.
        EXPECT_EQ(tilt.update(in), glm::vec2(0.0f));
        in.mouseMove(glm::vec2(400, 300) + c.move);
        in.beginFrame(0.016f);
        const glm::vec2 got = tilt.update(in);
        EXPECT_NEAR(got.x, c.tilt.x, 1e-5f);
        EXPECT_NEAR(got.y, c.tilt.y, 1e-5f);

        in.mouseButtonEvent(MouseTilt::kButton, false, glm::vec2(400, 300) + c.move);
        in.beginFrame(0.016f);
        EXPECT_EQ(tilt.update(in), glm::vec2(0.0f)) << "letting go levels the device";
    }
}

TEST(MouseTiltTest, TheLeftButtonAndAPlainMoveDoNotTilt) {
    Input in;
    MouseTilt tilt;
    in.mouseButtonEvent(0, true, {100, 100});
    in.beginFrame(0.016f);
    in.mouseMove({300, 300});
    in.beginFrame(0.016f);
    EXPECT_EQ(tilt.update(in), glm::vec2(0.0f));
}

} // namespace
} // namespace tw
