/*
 * Maps a range of values onto a rectangle in one of four directions and keeps the value, the
 * handle and the listeners in step. Drags and outside writes both go through constrain and then
 * notifyIfChanged, which compares against the last value reported. update() settles outside writes
 * first, then follows one finger, with valueAt turning its point into a value. normalizedValue
 * goes the other way for the handle and the fill.
 */
#include "platform/render/gui/UISlider.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/render/gui/GuiContext.h"
#include "platform/render/RenderService.h"
#include "platform/scene/Engine.h"

namespace tw {

float UISlider::constrain(float v) const {
    // The range may run backwards, say from 10 to 0, but clamp needs its lower bound first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers)
        v = std::round(v);
    return v;
}

void UISlider::start() {
    value = constrain(value);
    // The starting value counts as already reported, so the first update raises no event for it.
    notified_ = value;
}

void UISlider::notifyIfChanged() {
    if (value != notified_) {
        // Stored before the call, so a handler that sets the same value again does not raise the
        // event a second time.
        notified_ = value;
        onValueChanged.invoke(value);
    }
}

void UISlider::setValue(float v) {
    value = constrain(v);
    notifyIfChanged();
}

void UISlider::setValueWithoutNotify(float v) {
    value = constrain(v);
    // Without this the next update would see a difference and raise the event after all.
    notified_ = value;
}

float UISlider::normalizedValue() const {
    if (maxValue == minValue)
        return 0.0f;
    // This also holds for a reversed range: from 10 to 0, a value of 4 gives -6 / -10 = 0.6.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

float UISlider::valueAt(glm::vec2 p) const {
    Rect r = screenRect();
    float t = 0.0f;
    switch (direction) {
    case SliderDirection::LeftToRight: t = (p.x - r.x) / std::max(r.width, 1e-3f); break;
    case SliderDirection::RightToLeft: t = (r.xMax() - p.x) / std::max(r.width, 1e-3f); break;
    case SliderDirection::BottomToTop: t = (r.yMax() - p.y) / std::max(r.height, 1e-3f); break;
    case SliderDirection::TopToBottom: t = (p.y - r.y) / std::max(r.height, 1e-3f); break;
    }
    // A point 50 pixels into a 200 pixel slider from 0 to 10 gives 2.5, or 3 with whole numbers.
    // Points beyond the ends hold the end value.
    return constrain(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

Rect UISlider::handleRect() const {
    Rect r = screenRect();
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    glm::vec2 hs = handleSize * layoutScale();
    // Without a positive width and height the handle becomes a square as thick as the slider.
    if (hs.x <= 0 || hs.y <= 0) {
        float side = horizontal ? r.height : r.width;
        hs = {side, side};
    }
    float t = normalizedValue();
    glm::vec2 c{0.0f};
    switch (direction) {
    case SliderDirection::LeftToRight: c = {r.x + t * r.width, r.y + r.height * 0.5f}; break;
    case SliderDirection::RightToLeft: c = {r.xMax() - t * r.width, r.y + r.height * 0.5f}; break;
    case SliderDirection::BottomToTop: c = {r.x + r.width * 0.5f, r.yMax() - t * r.height}; break;
    case SliderDirection::TopToBottom: c = {r.x + r.width * 0.5f, r.y + t * r.height}; break;
    }
    // The handle is centred on the value's point, so at either end half of it reaches past the
    // rectangle. That is why update() tests presses against both.
    return {c.x - hs.x * 0.5f, c.y - hs.y * 0.5f, hs.x, hs.y};
}

void UISlider::update() {
    // A write to `value` from outside (code, automation) counts as a change too.
    value = constrain(value);
    notifyIfChanged();
    // Turning interaction off drops a drag in progress, but changes made by code have already been
    // reported above.
    if (!interactable) {
        finger_ = -1;
        return;
    }
    const Rect r = screenRect();
    const Rect h = handleRect();
    for (const Touch& t : engine().input().touches()) {
        glm::vec2 p = guiPoint(t);
        if (finger_ < 0 && t.phase == TouchPhase::Began && (r.contains(p) || h.contains(p))) {
            finger_ = t.fingerId;
            claimPress();
        }
        // The touch that was just grabbed passes this test too, so a press moves the value at once
        // without any drag.
        if (t.fingerId != finger_)
            continue;
        value = valueAt(p);
        notifyIfChanged();
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled)
            finger_ = -1;
    }
    // The finger vanished without an end (focus loss clears the touches).
    if (finger_ >= 0) {
        bool present = false;
        for (const Touch& t : engine().input().touches())
            present = present || t.fingerId == finger_;
        if (!present)
            finger_ = -1;
    }
}

void UISlider::onDisable() { finger_ = -1; }

void UISlider::onGui() {
    RenderService& render = RenderService::of(engine());
    GuiContext& g = render.gui();
    const int saved = g.depth;
    g.depth = depth;
    auto draw = [&](const SpriteRef& sprite, const Rect& rect, Color c) {
        if (sprite.empty())
            g.drawTexture(rect, render.textures().white(), c);
        else
            g.drawSliced(rect, render.textures().get(sprite.name), c);
    };
    Rect r = screenRect();
    draw(background, r, backgroundColor);
    float t = normalizedValue();
    Rect f = r;
    switch (direction) {
    case SliderDirection::LeftToRight: f.width *= t; break;
    // The right edge stays fixed: with x 100, width 200 and a fraction of 0.25, the fill starts at
    // 250 and is 50 wide.
    case SliderDirection::RightToLeft: f.x = r.xMax() - r.width * t; f.width *= t; break;
    case SliderDirection::BottomToTop: f.y = r.yMax() - r.height * t; f.height *= t; break;
    case SliderDirection::TopToBottom: f.height *= t; break;
    }
    if (f.width > 0 && f.height > 0)
        draw(fill, f, fillColor);
    draw(handle, handleRect(), handleColor);
    g.depth = saved;
}

} // namespace tw
