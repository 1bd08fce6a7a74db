#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/input/Input.h"
#include "platform/input/TiltInput.h"

namespace tw {
namespace {

constexpr float kDt = 1.0f / 60.0f;

void frames(Input& in, TiltInput& tilt, int n) {
    for (int i = 0; i < n; ++i) {
        tilt.update(in, kDt);
        in.beginFrame(kDt);
    }
}

// Each desktop source (arrow keys, the left stick as the input's device axes, the right-button drag) asks
// for its tilt; together they add up, held to the largest tilt; the reading settles there smoothly and
// keeps the length of one g.
TEST(TiltInputTest, KeysStickAndRightDragSettleOnTheTiltTheyAskFor) {
    struct Case {
        const char* name;
        std::vector<const char*> keys;
        glm::vec2 stick;
        glm::vec2 drag; // pixels moved with the right button held
        glm::vec2 tilt; // g, settled
    };
    const float key = TiltInput::kKeyTilt, stick = TiltInput::kStickTilt, max = TiltInput::kMaxTilt;
    const Case cases[] = {
        {"right arrow", {"right"}, {0, 0}, {0, 0}, {key, 0}},
        {"up and left arrows", {"up", "left"}, {0, 0}, {0, 0}, {-key, key}},
        {"opposite arrows cancel", {"left", "right"}, {0, 0}, {0, 0}, {0, 0}},
        {"stick full right", {}, {1, 0}, {0, 0}, {stick, 0}},
        {"stick half away", {}, {0, 0.5f}, {0, 0}, {0, stick / 2}},
        {"stick inside its dead zone", {}, {0.1f, -0.1f}, {0, 0}, {0, 0}},
        {"right drag to full travel, down the screen", {}, {0, 0}, {0, -MouseTilt::kFullTiltPixels}, {0, -max}},
        {"arrow and stick together are held to the largest tilt", {"up"}, {0, 1}, {0, 0}, {0, max}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input in;
        TiltInput tilt;
        for (const char* k : c.keys)
            in.keyEvent(k, true);
        in.setDeviceAxis("Horizontal", c.stick.x);
        in.setDeviceAxis("Vertical", c.stick.y);
        if (c.drag != glm::vec2(0.0f)) {
            in.mouseMove({600, 400});
            in.mouseButtonEvent(MouseTilt::kButton, true, {600, 400});
            frames(in, tilt, 1);
            in.mouseMove(glm::vec2(600, 400) + c.drag);
        }
        frames(in, tilt, 1);
        if (c.tilt != glm::vec2(0.0f)) {
            EXPECT_LT(std::abs(in.acceleration().x) + std::abs(in.acceleration().y), 0.5f * glm::length(c.tilt))
                << "a phone in the hand tilts smoothly, not at once";
        }
        frames(in, tilt, 120);
        EXPECT_NEAR(in.acceleration().x, c.tilt.x, 1e-3f);
        EXPECT_NEAR(in.acceleration().y, c.tilt.y, 1e-3f);
        EXPECT_NEAR(glm::length(in.acceleration()), 1.0f, 1e-4f);
        EXPECT_LT(in.acceleration().z, 0.0f);
    }
}

// Let go, the stand-in levels the device and from then on leaves the tilt to whoever else sets it.
TEST(TiltInputTest, AtRestItLeavesTheTiltToOtherSources) {
    Input in;
    TiltInput tilt;
    in.setAcceleration({0.3f, -0.2f, -0.93f}); // a script's tilt
    frames(in, tilt, 30);
    EXPECT_EQ(in.acceleration(), glm::vec3(0.3f, -0.2f, -0.93f));

    in.keyEvent("right", true);
    frames(in, tilt, 60);
    EXPECT_NEAR(in.acceleration().x, TiltInput::kKeyTilt, 1e-3f) << "a held key takes over";
    in.keyEvent("right", false);
    frames(in, tilt, 120);
    EXPECT_EQ(in.acceleration(), glm::vec3(0, 0, -1)) << "let go, it settles exactly level";
    in.setAcceleration({-0.4f, 0.1f, -0.91f});
    frames(in, tilt, 10);
    EXPECT_EQ(in.acceleration(), glm::vec3(-0.4f, 0.1f, -0.91f));
}

} // namespace
} // namespace tw
