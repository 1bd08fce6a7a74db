/*
 * Drives a slider through mouse, finger and code, and checks which changes raise its event and
 * with what value. The fixture's listener collects the raised values in order, so a test can
 * compare the whole sequence and catch an extra event as well as a missing one. Further tests
 * cover scene receivers called by name, selection by pressing, the layout shared with the screen
 * size, and an image's partial fill.
 */
#include <gtest/gtest.h>

#include "../RenderTestSupport.h"
#include "platform/render/gui/UIImage.h"
#include "platform/render/gui/UISlider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace tw::test {
namespace {

// Stands in for a scene object's handler. One method takes the slider's value and one takes
// nothing, so both ways of delivering the event can be checked.
class ThrottleReceiver : public Behaviour {
public:
    std::vector<float> values;
    int bare = 0;
    void Changed(float v) { values.push_back(v); }
    void Poke() { ++bare; }
};

// The slider's track runs from x 100 to 300 at y 100..120 (GUI pixels).
class UISliderTest : public RenderFixture {
protected:
    UISliderTest() {
        // The event's targets name their handler as a string, so the methods are registered under
        // those names.
        engine().registry().add<ThrottleReceiver>("ThrottleReceiver").message("Changed", &ThrottleReceiver::Changed)
            .message("Poke", &ThrottleReceiver::Poke);
        GameObject* o = scene().createObject("Slider");
        slider = o->addComponent<UISlider>();
        slider->position = {100, 100};
        slider->size = {200, 20};
        slider->onValueChanged.addListener([this](const float& v) { seen.push_back(v); });
        frame();
    }
    UISlider* slider = nullptr;
    std::vector<float> seen;
};

TEST_F(UISliderTest, MouseDragMovesTheValueAndRaisesTheEventEachChange) {
    press({150, 110});
    frame();
    // The value is the pointer's share of the track: (150 - 100) / 200 = 0.25. At x 400 the share
    // would be 1.5, which is clamped to 1.
    EXPECT_FLOAT_EQ(slider->value, 0.25f);
    move({250, 110});
    frame();
    EXPECT_FLOAT_EQ(slider->value, 0.75f);
    move({400, 300}); // off the slider: the drag goes on, clamped
    frame();
    EXPECT_FLOAT_EQ(slider->value, 1.0f);
    release({400, 300});
    frame();
    // A drag still held would bring the value down to 0.1 here.
    move({120, 110}); // no longer held
    frame();
    EXPECT_FLOAT_EQ(slider->value, 1.0f);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1.0f}));
}

TEST_F(UISliderTest, ATouchScreenFingerDragsItToo) {
    // With a range of 10 over 200 pixels, 20 pixels make one unit: x 125 gives 25 / 20 = 1.25
    // before rounding.
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    finger(4, TouchPhase::Began, {125, 110}); // 1.25 rounds to 1
    frame();
    finger(4, TouchPhase::Moved, {149, 112}); // 2.45 rounds to 2
    frame();
    finger(4, TouchPhase::Ended, {149, 112});
    frame();
    EXPECT_EQ(seen, (std::vector<float>{1.0f, 2.0f}));
    EXPECT_FALSE(slider->dragging());
}

TEST_F(UISliderTest, WritesFromCodeNotifyButLoadingAndSilentSetsDoNot) {
    EXPECT_TRUE(seen.empty()); // the scene's value at start raises nothing
    slider->value = 0.5f;      // a direct write shows in the next update
    frame();
    slider->setValue(2.0f); // clamped to the maximum, raised at once
    EXPECT_FLOAT_EQ(slider->value, 1.0f);
    // The frame after the silent set matters: the update that notices direct writes must not take
    // this one for such a write and raise it late.
    slider->setValueWithoutNotify(0.1f);
    frame();
    slider->setValue(0.1f); // no change, no event
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(UISliderTest, SceneReceiversGetTheValueAsTheirArgument) {
    GameObject* boat = scene().createObject("Boat");
    auto* r = boat->addComponent<ThrottleReceiver>();
    slider->onValueChanged.targets.push_back({ObjectRef(boat), "Changed"});
    slider->onValueChanged.targets.push_back({ObjectRef(boat), "Poke"});
    slider->setValue(0.3f);
    EXPECT_EQ(r->values, (std::vector<float>{0.3f}));
    EXPECT_EQ(r->bare, 1); // a handler without a parameter ignores the value
    // The receiver's component goes with its object, so r must not be read after this.
    scene().destroyImmediate(boat);
    slider->setValue(0.6f); // the receiver is gone: skipped, the code listener still hears it
    EXPECT_EQ(seen, (std::vector<float>{0.3f, 0.6f}));
}

TEST_F(UISliderTest, PressingAnElementSelectsItAndPressingNothingClearsTheSelection) {
    press({200, 110});
    frame();
    EXPECT_EQ(UIElement::selected(), &slider->gameObject());
    release({200, 110});
    frame();
    EXPECT_EQ(UIElement::selected(), &slider->gameObject()); // stays after the release
    press({600, 500});
    frame();
    EXPECT_EQ(UIElement::selected(), nullptr);
}

TEST_F(UISliderTest, LayoutScalesWithTheScreenFromAnchorAndPivot) {
    struct Case {
        TextAnchor anchor;
        glm::vec2 position, pivot;
        float referenceHeight;
        Rect expected;
    };
    // The rectangle starts at the anchor's point on the screen plus the position, less pivot times
    // size. For the lower right that is 800 - 10 - 200 = 590 and 600 - 10 - 20 = 570. A reference
    // height of 0 leaves the scale at 1; 300 on a 600-pixel screen doubles both position and size.
    const Case cases[] = {
        {TextAnchor::UpperLeft, {100, 100}, {0, 0}, 0, {100, 100, 200, 20}},
        {TextAnchor::LowerRight, {-10, -10}, {1, 1}, 0, {590, 570, 200, 20}},
        {TextAnchor::MiddleCenter, {0, 0}, {0.5f, 0.5f}, 0, {300, 290, 200, 20}},
        {TextAnchor::UpperLeft, {100, 100}, {0, 0}, 300, {200, 200, 400, 40}}, // 600 px screen, 300 reference
    };
    for (const Case& c : cases) {
        slider->anchor = c.anchor;
        slider->position = c.position;
        slider->pivot = c.pivot;
        slider->referenceHeight = c.referenceHeight;
        // No frame runs between cases, so the rectangle has to come from the fields as they now
        // stand.
        EXPECT_EQ(slider->screenRect(), c.expected);
    }
}

TEST_F(UISliderTest, ImageFillShowsPartOfThePicture) {
    auto* image = scene().createObject("Health")->addComponent<UIImage>();
    image->position = {10, 10};
    image->size = {200, 20};
    image->fillAmount = 0.25f;
    frame();
    frame();
    EXPECT_EQ(image->drawnRect(), (Rect{10, 10, 50, 20}));
    const GuiDrawList& list = render().gui().drawList();
    bool found = false;
    // A quarter of 200 pixels is 50, so the quad runs from (10, 10) to (60, 30). The slider is in
    // the scene too, hence the search through the list instead of a fixed index.
    for (const auto& q : list.quads())
        found = found || (q.v[0].position == glm::vec2(10, 10) && q.v[2].position == glm::vec2(60, 30));
    EXPECT_TRUE(found);
}

} // namespace
} // namespace tw::test
