#include <gtest/gtest.h>

#include "controls/HealthGauge.h"
#include "core/Constants.h"
#include "platform/scene/GameObject.h"
#include "support/HudFixture.h"

namespace tw::test {
namespace {

// A bar 4 units long at full health, as the operations' HUDs lay it out.
constexpr const char* kBar = R"({"objects": [
  {"name": "Health", "components": [{"type": "HealthGauge", "HealthBar": "Health/Fill"}],
   "children": [{"name": "Fill", "transform": {"scale": [4, 0.5, 1]}}]}
]})";

class HealthGaugeTest : public HudFixture {
protected:
    HealthGaugeTest() {
        Constants::playerTotalHealth = 500.0f;
        Constants::playerHealth = 500.0f;
        build(kBar);
        step();
    }
    glm::vec3 bar() { return object("Fill").transform().localScale(); }
};

// The bar shows the health itself, whatever took it: a missile's 5 points shorten it by their share, a
// blast's zero empties it, and it never runs past its ends.
TEST_F(HealthGaugeTest, TheBarIsTheHealthsShareOfItsFullLength) {
    EXPECT_FLOAT_EQ(bar().x, 4.0f);
    struct Case {
        float health;
        float length;
    };
    for (const Case& c : {Case{495.0f, 3.96f}, Case{250.0f, 2.0f}, Case{0.0f, 0.0f}, Case{-15.0f, 0.0f},
                          Case{900.0f, 4.0f}, Case{500.0f, 4.0f}}) {
        SCOPED_TRACE(c.health);
        Constants::playerHealth = c.health;
        step();
        EXPECT_NEAR(bar().x, c.length, 1e-4f);
        EXPECT_FLOAT_EQ(bar().y, 0.5f) << "only the length follows";
    }
}

} // namespace
} // namespace tw::test
