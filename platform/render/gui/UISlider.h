#pragma once
#include "platform/core/Color.h"
#include "platform/render/gui/UIElement.h"
#include "platform/render/gui/UIEvent.h"
#include "platform/scene/FieldCodec.h"

namespace tw {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
template <>
struct EnumNames<SliderDirection> {
    static constexpr std::array<const char*, 4> names{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};

/// A HUD slider: a track, a fill up to the value and a handle. A press on it (mouse or finger) takes the
/// value to that point and the drag carries it on until that finger lifts, even outside the slider.
/// `onValueChanged` is raised with the new value whenever the value changes: by a drag, by setValue(),
/// or (in the next update) by a direct write to `value`, always clamped to [minValue, maxValue] (and
/// rounded with `wholeNumbers`). Loading a scene raises nothing.
class UISlider : public UIElement {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    bool interactable = true;
    SpriteRef background; // empty: a flat panel of backgroundColor
    SpriteRef fill;
    SpriteRef handle;
    Color backgroundColor{0.1f, 0.12f, 0.16f, 0.7f};
    Color fillColor{0.3f, 0.7f, 1.0f, 0.9f};
    Color handleColor = Color::white();
    glm::vec2 handleSize{0.0f}; // pixels (scaled like the element); 0: a square as thick as the slider
    UIEvent<float> onValueChanged;

    void start() override;
    void update() override;
    void onGui() override;
    void onDisable() override;

    /// Sets the value (clamped, rounded) and raises onValueChanged when it changed.
    void setValue(float v);
    /// Sets it without raising the event.
    void setValueWithoutNotify(float v);
    /// The value a press at this GUI point would give.
    float valueAt(glm::vec2 guiPoint) const;
    /// 0..1 along the direction.
    float normalizedValue() const;
    Rect handleRect() const;
    bool dragging() const { return finger_ >= 0; }

private:
    float constrain(float v) const;
    void notifyIfChanged();

    int finger_ = -1;
    float notified_ = 0.0f;
};

} // namespace tw
