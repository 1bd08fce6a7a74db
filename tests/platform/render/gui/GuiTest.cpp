#include <gtest/gtest.h>

#include "../RenderTestSupport.h"
#include "platform/render/gui/Gui.h"

namespace tw::test {
namespace {

class GuiTest : public RenderFixture {};

// The button at (100, 100, 200, 50): pressed on release inside after a press inside.
TEST_F(GuiTest, ButtonClicksOnReleaseInsideAfterAPressInside) {
    struct Step {
        char action; // p press, m move, r release, t tap (press and release in one frame)
        glm::vec2 at;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int clicks;
    };
    const glm::vec2 in{150, 120}, in2{290, 140}, out{50, 50};
    const Case cases[] = {
        {"press and release inside", {{'p', in}, {'r', in2}}, 1},
        {"release outside", {{'p', in}, {'m', out}, {'r', out}}, 0},
        {"slide out and back before release", {{'p', in}, {'m', out}, {'m', in}, {'r', in}}, 1},
        {"press outside, release inside", {{'p', out}, {'m', in}, {'r', in}}, 0},
        {"tap within one frame", {{'t', in}}, 1},
        {"tap outside", {{'t', out}}, 0},
    };
    int clicks = 0;
    probe([&] {
        if (Gui::button({100, 100, 200, 50}, "Fire"))
            ++clicks;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        for (const Step& s : c.steps) {
            if (s.action == 'p')
                press(s.at);
            if (s.action == 'm')
                move(s.at);
            if (s.action == 'r')
                release(s.at);
            if (s.action == 't') {
                press(s.at);
                release(s.at);
            }
            frame();
        }
        frame();
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(GuiTest, OverlappingButtonsGiveTheClickToTheOneThatTookThePress) {
    int first = 0, second = 0;
    probe([&] {
        first += Gui::button({100, 100, 200, 50}, "A");
        second += Gui::button({150, 100, 200, 50}, "B");
    });
    press({200, 120});
    frame();
    release({200, 120});
    frame();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(GuiTest, HitsFollowTheGuiMatrix) {
    // A tall thin button turned a quarter turn about its centre lies across where it stood.
    int clicks = 0;
    probe([&] {
        Gui::rotateAroundPivot(90, {200, 200});
        clicks += Gui::button({190, 100, 20, 200}, "");
    });
    const glm::vec2 acrossOnly{280, 200}, alongOnly{200, 120};
    for (glm::vec2 p : {alongOnly, acrossOnly}) {
        press(p);
        frame();
        release(p);
        frame();
    }
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiTest, DrawListKeepsCallOrderWithinADepthAndPutsHigherDepthsBehind) {
    Texture white = render().textures().white();
    Texture dot = render().particleTexture();
    probe([&] {
        Gui::setDepth(0);
        Gui::drawTexture({0, 0, 10, 10}, white);   // front
        Gui::setDepth(2);
        Gui::drawTexture({10, 0, 10, 10}, dot, 30, {15, 5}); // wheel at depth 2: behind
        Gui::setDepth(0);
        Gui::drawTexture({20, 0, 10, 10}, white);
    });
    const GuiDrawList& list = render().gui().drawList();
    ASSERT_EQ(list.quadCount(), 3);
    EXPECT_EQ(list.quads()[0].texture, dot.id);
    EXPECT_EQ(list.quads()[1].sequence, 0);
    EXPECT_EQ(list.quads()[2].sequence, 2);
    // The two white quads in a row make one batch.
    ASSERT_EQ(list.batches().size(), 2u);
    EXPECT_EQ(list.batches()[1].quadCount, 2);
    // The depth-2 quad turned 30 degrees clockwise about its centre (15, 5): its top-left corner moved
    // from (10, 0) up and right.
    const glm::vec2 topLeft = list.quads()[0].v[0].position;
    EXPECT_NEAR(topLeft.x, 13.17f, 0.01f);
    EXPECT_NEAR(topLeft.y, -1.83f, 0.01f);
}

TEST_F(GuiTest, DrawsNothingOutsideThePassAndTheSkinStaysSet) {
    EXPECT_EQ(Gui::skin().name, "default");
    Gui::drawTexture({0, 0, 10, 10}, render().textures().white());
    EXPECT_FALSE(Gui::button({0, 0, 800, 600}, "x"));
    EXPECT_EQ(render().gui().drawList().quadCount(), 0);

    auto skin = std::make_shared<GuiSkin>(*render().defaultSkin());
    skin->name = "rate";
    probe([&] { Gui::setSkin(skin); });
    frame();
    EXPECT_EQ(Gui::skin().name, "rate");
}

TEST_F(GuiTest, LabelsLayOutTextWithTheSkinsFont) {
    probe([] { Gui::label({100, 100, 300, 40}, "Game paused"); });
    const GuiDrawList& list = render().gui().drawList();
    EXPECT_EQ(list.quadCount(), 10); // one quad per letter; the space draws nothing
    for (const auto& q : list.quads())
        for (const auto& v : q.v) {
            EXPECT_GE(v.position.x, 99.0f);
            EXPECT_GE(v.position.y, 99.0f);
        }
}

} // namespace
} // namespace tw::test
