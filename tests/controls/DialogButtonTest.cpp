/*
 * Checks a HUD button that turns presses, drags and releases into events and gives visual feedback
 * by shrinking and swapping its sprite. Mouse and touch take separate paths through the button, so
 * many gestures are played on both and their event lists compared with the expected ones. The
 * fixture subscribes to four events and writes them into one list, which makes their order
 * visible. Disabled and inactive buttons are told apart: the first drops feedback and some events,
 * the second everything. A last group checks how a button is scaled and moved when the screen
 * shape differs from the one it was designed for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/DialogButton.h"
#include "platform/render/sprites/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "support/HudFixture.h"

namespace tw::test {
namespace {

// A button at the centre of the HUD, another collider to its right, empty space to its left.
constexpr const char* kButtons = R"({"objects": [
  {"name": "Btn", "layer": "HUD", "transform": {"position": [0, 0, 5], "scale": [2, 1, 1]},
   "components": [{"type": "SpriteRenderer", "sprite": "button_green"},
                  {"type": "BoxCollider", "size": [1, 1, 0.2]},
                  {"type": "DialogButton", "texture1": "button_green", "texture2": "button_red",
                   "hasTexture": true, "offsetX": 0.5, "offsetY": 0.25,
                   "MultiresScale": false, "MultiresPosition": false}]},
  {"name": "Other", "layer": "HUD", "transform": {"position": [4, 0, 5]},
   "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]}]}
]})";

class DialogButtonTest : public HudFixture {
protected:
    // Runs one step before subscribing, so the button has started up by the time a test sends
    // input.
    void SetUp() override {
        build(kButtons);
        step();
        button = object("Btn").getComponent<DialogButton>();
        ASSERT_NE(button, nullptr);
        // Builds a handler for one event that appends its label and the name of the object passed
        // along, such as "begin:Btn". The handlers capture this, so they must not be called after
        // the fixture is gone.
        auto record = [this](const char* what) {
            return [this, what](GameObject& o) { events.push_back(std::string(what) + ":" + o.name()); };
        };
        button->TouchBegin_Click_Event.subscribe(record("begin"));
        button->TouchDrag_Click_Event.subscribe(record("drag"));
        button->TouchDown_Click_Event.subscribe(record("down"));
        button->TouchCancel_Click_Event.subscribe(record("cancel"));
    }
    glm::vec2 on() { return screenOf("Btn"); }
    glm::vec2 other() { return screenOf("Other"); }
    glm::vec2 empty() { return screenOf(glm::vec3(-5, 0, 5)); }

    // One gesture on the chosen input path: press at `from`, one move to `via`, release at `to`.
    void gesture(bool touch, glm::vec2 from, glm::vec2 via, glm::vec2 to) {
        // Chosen before the first event, because it decides which of the two input paths the
        // button reads.
        engine().input().setTouchPlatform(touch);
        if (touch) {
            fingerDown(1, from);
            fingerMove(1, via);
            fingerUp(1, to);
        } else {
            mouseDown(from);
            mouseMove(via);
            mouseUp(to);
        }
        // One more frame after the release lets the button finish with it before its state is
        // checked or another gesture begins.
        step();
    }

    DialogButton* button = nullptr;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(DialogButtonTest, BothInputPathsReportTheirEvents) {
    // Positions are stored as indices, because screen points can only be computed once the scene
    // and its camera exist.
    struct Case {
        const char* what;
        int from, via, to; // 0 on the button, 1 the other collider, 2 empty space
        Events touch, mouse;
    };
    // A click depends on where the press began and where it ended, not on the path between: coming
    // back onto the button still gives down and cancel, while a press begun elsewhere gives
    // nothing even if released on the button.
    const Case cases[] = {
        {"click", 0, 0, 0, {"begin:Btn", "down:Btn", "cancel:Btn"}, {"begin:Btn", "down:Btn", "cancel:Btn"}},
        // The touch path reports a cancel on a release over any collider, the mouse path only over the button.
        {"released over another collider", 0, 0, 1, {"begin:Btn", "cancel:Btn"}, {"begin:Btn"}},
        {"released over empty space", 0, 0, 2, {"begin:Btn"}, {"begin:Btn"}},
        // A move off every collider drags (the mouse path also on the release frame's held frame before).
        {"dragged off", 0, 2, 2, {"begin:Btn", "drag:Btn"}, {"begin:Btn", "drag:Btn"}},
        {"dragged back on",
         0,
         2,
         0,
         {"begin:Btn", "drag:Btn", "down:Btn", "cancel:Btn"},
         {"begin:Btn", "drag:Btn", "down:Btn", "cancel:Btn"}},
        {"pressed elsewhere", 2, 0, 0, {}, {}},
        {"pressed on another collider", 1, 1, 0, {}, {}},
    };
    for (const Case& c : cases) {
        glm::vec2 points[] = {on(), other(), empty()};
        for (bool touch : {true, false}) {
            // The list is shared by all gestures of a test, so it is emptied before each one.
            events.clear();
            gesture(touch, points[c.from], points[c.via], points[c.to]);
            EXPECT_EQ(events, touch ? c.touch : c.mouse) << c.what << (touch ? " (touch)" : " (mouse)");
            // Holds for every case, also those released elsewhere. A press left standing would
            // leak into the next gesture.
            EXPECT_FALSE(button->isSelected()) << c.what;
            EXPECT_FALSE(button->touchDown()) << c.what;
        }
    }
}

TEST_F(DialogButtonTest, DragIsReportedOnEveryFrameOffTheButtonWhileHeld) {
    // The mouse path reports a drag for every frame held off the button, so four moves give four
    // drags, and the release adds none.
    mouseDown(on());
    for (int i = 0; i < 4; ++i)
        mouseMove(empty());
    mouseUp(empty());
    EXPECT_EQ(events, (Events{"begin:Btn", "drag:Btn", "drag:Btn", "drag:Btn", "drag:Btn"}));

    // On the touch path only frames in which the finger moves count.
    events.clear();
    engine().input().setTouchPlatform(true);
    fingerDown(1, on());
    fingerMove(1, empty());
    // Three frames without movement must add nothing: the two drags in the result come from the
    // two moves.
    step(3); // resting: stationary
    fingerMove(1, empty() + glm::vec2(0, 5));
    fingerUp(1, empty());
    EXPECT_EQ(events, (Events{"begin:Btn", "drag:Btn", "drag:Btn"}));
}

TEST_F(DialogButtonTest, PressShrinksAndSwapsTheSpriteReleaseRestores) {
    auto* sprite = object("Btn").getComponent<SpriteRenderer>();
    const glm::vec3 rest = object("Btn").transform().localScale();
    mouseDown(on());
    // The sprite changes with the press itself, while the scale takes time to follow.
    EXPECT_EQ(sprite->sprite.name, "button_red");
    stepSeconds(0.6);
    glm::vec3 pressed = object("Btn").transform().localScale();
    // The offsets are subtracted from the resting scale: 2 - 0.5 = 1.5 in x and 1 - 0.25 = 0.75 in
    // y. Depth has no offset and must stay exactly equal.
    EXPECT_NEAR(pressed.x, rest.x - 0.5f, 1e-3f);
    EXPECT_NEAR(pressed.y, rest.y - 0.25f, 1e-3f);
    EXPECT_EQ(pressed.z, rest.z);
    mouseUp(empty()); // released anywhere: the release feedback runs
    // Gives the release animation time to finish, so the scale is compared at rest.
    stepSeconds(0.6);
    EXPECT_EQ(sprite->sprite.name, "button_green");
    EXPECT_NEAR(object("Btn").transform().localScale().x, rest.x, 1e-3f);
    EXPECT_NEAR(object("Btn").transform().localScale().y, rest.y, 1e-3f);
}

TEST_F(DialogButtonTest, FeedbackRunsWhileTheGameIsHalted) {
    // With game time stopped, the scale can only reach its pressed value if the animation runs on
    // real time. Buttons in a pause menu depend on this.
    engine().time().setTimeScale(0.0f);
    const float rest = object("Btn").transform().localScale().x;
    mouseDown(on());
    stepSeconds(0.6);
    EXPECT_NEAR(object("Btn").transform().localScale().x, rest - 0.5f, 1e-3f);
}

TEST_F(DialogButtonTest, DisabledButtonStillReportsClicksButNoFeedback) {
    // Disabling removes the begin and drag events and all feedback, yet a release on the button
    // still reports down and cancel. Code that must ignore a disabled button has to check for that
    // itself or make it inactive.
    button->SetDisable(true);
    auto* sprite = object("Btn").getComponent<SpriteRenderer>();
    const float rest = object("Btn").transform().localScale().x;
    for (bool touch : {false, true}) {
        events.clear();
        gesture(touch, on(), empty(), on());
        EXPECT_EQ(events, (Events{"down:Btn", "cancel:Btn"})) << (touch ? "touch" : "mouse");
        EXPECT_EQ(sprite->sprite.name, "button_green");
        // Compared exactly, since no animation may have touched the scale, not even one that
        // returned to its start.
        EXPECT_EQ(object("Btn").transform().localScale().x, rest);
    }
}

TEST_F(DialogButtonTest, InactiveButtonIgnoresInput) {
    button->SetActive(false);
    EXPECT_FALSE(button->GetActive());
    gesture(false, on(), on(), on());
    EXPECT_TRUE(events.empty());
    button->SetActive(true);
    gesture(false, on(), on(), on());
    // Begin, down and cancel: reactivating restores the complete click, and nothing from the
    // ignored gesture is delivered late.
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(DialogButtonTest, AnyFingersEndReleasesTheButton) {
    engine().input().setTouchPlatform(true);
    fingerDown(1, on());
    fingerDown(2, empty());
    // The button does not track which finger pressed it, so the end of the second finger ends the
    // press of the first.
    fingerUp(2, empty()); // a second finger lifts over empty space: the press ends, no event
    EXPECT_FALSE(button->isSelected());
    // The first finger leaves from the button itself, but the press is already over, so neither
    // down nor cancel follows.
    fingerUp(1, on());
    EXPECT_EQ(events, (Events{"begin:Btn"}));
}

TEST_F(DialogButtonTest, NormalSelectedAndResetLeaveThePressStateAlone) {
    auto* sprite = object("Btn").getComponent<SpriteRenderer>();
    // Called directly, these two only swap the sprite.
    button->Selected();
    EXPECT_EQ(sprite->sprite.name, "button_red");
    button->Normal();
    EXPECT_EQ(sprite->sprite.name, "button_green");
    mouseDown(on());
    // The button is displaced while pressed, so the test covers both halves of the rule: Reset
    // restores position and scale, and the press goes on.
    object("Btn").transform().setPosition({3, 3, 5});
    object("Btn").transform().setLocalScale({7, 7, 7});
    button->Reset();
    // The values are those the scene gave the button, so they must have been remembered before
    // anything moved or resized it.
    EXPECT_EQ(object("Btn").transform().position(), glm::vec3(0, 0, 5));
    EXPECT_EQ(object("Btn").transform().localScale(), glm::vec3(2, 1, 1));
    EXPECT_TRUE(button->isSelected());
    EXPECT_TRUE(button->touchDown());
}

class DialogButtonLayoutTest : public HudFixture {};

TEST_F(DialogButtonLayoutTest, AspectAdjustmentFollowsTheFlagsAndTheReferenceScreen) {
    // The three flags are scaling, positioning and keeping the aspect ratio. The reference size is
    // the screen the layout was drawn for.
    struct Case {
        int w, h;
        bool scale, position, keepAspect;
        int refW, refH;
        glm::vec3 wantScale;
        float wantX;
    };
    // Authored at scale (2, 3, 4), local x 1.5; factor (W / H) / (refW / refH).
    const float f169 = (1280.0f / 720.0f) / (800.0f / 480.0f);
    // For 1280 x 720 against 800 x 480 the factor is 1.778 / 1.667, about 1.067, so a width of 2
    // becomes 2.133 and x 1.5 becomes 1.6. Keeping the aspect also turns the height 3 into 3.2,
    // but only when scaling is on. A screen equal to its reference gives factor 1 and changes
    // nothing.
    const Case cases[] = {
        {800, 480, true, true, false, 800, 480, {2, 3, 4}, 1.5f},
        {1280, 720, true, true, false, 800, 480, {2 * f169, 3, 4}, 1.5f * f169},
        {1280, 720, true, true, true, 800, 480, {2 * f169, 3 * f169, 4}, 1.5f * f169},
        {1280, 720, true, false, false, 800, 480, {2 * f169, 3, 4}, 1.5f},
        {1280, 720, false, true, false, 800, 480, {2, 3, 4}, 1.5f * f169},
        {1280, 720, false, false, true, 800, 480, {2, 3, 4}, 1.5f},
        {1024, 768, true, true, false, 1024, 768, {2, 3, 4}, 1.5f},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The screen size has to be in place before the button is built, because the adjustment is
        // made when it starts.
        engine().screen().width = c.w;
        engine().screen().height = c.h;
        // A new name for each case keeps the lookup from finding a button built for an earlier
        // one.
        std::string name = "B" + std::to_string(n++);
        build(R"({"objects": [{"name": ")" + name +
              R"(", "layer": "HUD", "transform": {"position": [1.5, 2, 5], "scale": [2, 3, 4]},
                "components": [{"type": "DialogButton", "MultiresScale": )" +
              (c.scale ? "true" : "false") + R"(, "MultiresPosition": )" + (c.position ? "true" : "false") +
              R"(, "maintainAspectRation": )" + (c.keepAspect ? "true" : "false") + R"(, "DefaultScreenWidth": )" +
              std::to_string(c.refW) + R"(, "DefaultScreenHeight": )" + std::to_string(c.refH) + "}]}]}");
        step();
        Transform& t = object(name).transform();
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(t.localScale()[i], c.wantScale[i], 1e-5f) << name << " axis " << i;
        EXPECT_NEAR(t.localPosition().x, c.wantX, 1e-5f) << name;
        // The vertical position stays as authored in every case, even when the height is scaled.
        EXPECT_EQ(t.localPosition().y, 2.0f);
        auto* b = object(name).getComponent<DialogButton>();
        EXPECT_EQ(b->px, t.localScale().x);
        EXPECT_EQ(b->py, t.localScale().y);
        EXPECT_EQ(b->cam.get(), object("HUDCamera").getComponent<Camera>()) << "the HUD camera by its tag";
    }
}

} // namespace
} // namespace tw::test
