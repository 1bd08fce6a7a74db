/*
 * Works out where a HUD element sits in GUI pixels from its anchor, pivot and the screen's height,
 * and flips touches into the same top-left space.
 */
#include "platform/render/gui/UIElement.h"

#include "platform/render/RenderService.h"
#include "platform/scene/Engine.h"

namespace tw {

float UIElement::layoutScale() const {
    return referenceHeight > 0 ? float(engine().screen().height) / referenceHeight : 1.0f;
}

Rect UIElement::screenRect() const {
    const ScreenInfo& s = engine().screen();
    const float k = layoutScale();
    glm::vec2 a = anchorFraction(anchor) * glm::vec2(float(s.width), float(s.height));
    glm::vec2 sz = size * k;
    // The pivot applies to the scaled size: 0.5 of a width of 160 at scale 2 moves the left edge
    // back 160 pixels.
    glm::vec2 topLeft = a + position * k - pivot * sz;
    return {topLeft.x, topLeft.y, sz.x, sz.y};
}

glm::vec2 UIElement::guiPoint(const Touch& touch) const {
    return {touch.position.x, float(engine().screen().height) - touch.position.y};
}

GameObject* UIElement::selected() {
    Engine* e = Engine::currentOrNull();
    return e ? RenderService::of(*e).selectedElement() : nullptr;
}

void UIElement::claimPress() { RenderService::of(engine()).claimPress(gameObject()); }

} // namespace tw
