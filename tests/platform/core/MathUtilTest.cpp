#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/core/MathUtil.h"

namespace tw {
namespace {

// Turning a direction toward another: at most the given angle, its length kept, the target reached
// exactly when it is closer than that.
TEST(MathUtilTest, RotateTowardsTurnsAtMostTheAngleAndKeepsTheLength) {
    struct Case {
        const char* name;
        glm::vec3 from, to;
        float maxRadians;
        glm::vec3 expected;
    };
    const float s = std::sqrt(0.5f);
    const Case cases[] = {
        {"within reach: lands on the target direction", {0, 0, 2}, {1, 0, 0}, 2.0f, {2, 0, 0}},
        {"capped at 45 degrees", {0, 0, 1}, {1, 0, 0}, kPi / 4, {s, 0, s}},
        {"the target's length does not matter", {0, 0, 3}, {0, 10, 0}, kPi / 4, {0, 3 * s, 3 * s}},
        {"a zero target leaves it", {0, 0, 1}, {0, 0, 0}, 1.0f, {0, 0, 1}},
        {"no turn allowed", {0, 0, 1}, {1, 0, 0}, 0.0f, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 got = rotateTowards(c.from, c.to, c.maxRadians);
        EXPECT_NEAR(glm::distance(got, c.expected), 0.0f, 1e-5f);
    }
    // Straight away from the target it still turns, about some axis square to it.
    const glm::vec3 back = rotateTowards({0, 0, 1}, {0, 0, -1}, kPi / 2);
    EXPECT_NEAR(glm::dot(back, glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(back), 1.0f, 1e-5f);
}

} // namespace
} // namespace tw
