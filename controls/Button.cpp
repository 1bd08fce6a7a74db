/*
 * Turns mouse input into an on-screen button that grows while held and raises an event when
 * released under the pointer. start fits the object to the screen and records its resting scale in
 * px and py, which every later tween starts from or returns to. Each update first adapts to a
 * changed screen shape, then tests the pointer against createRect and moves through press, hold
 * and release, with isTouchDown linking the three.
 */
#include "controls/Button.h"

#include "controls/HudInput.h"
#include "controls/Utils.h"
#include "platform/render/sprites/SpriteRenderer.h"
#include "platform/render/sprites/Texture.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"

namespace {
// The horizontal stretch makeMultiresObject gives on the screen as it is now.
float stretchNow(tw::Engine& e) {
    // Gives 1 at 960 x 640 and about 1.185 at 1280 x 720.
    return ((640.0f / 960.0f) * float(e.screen().width)) / float(e.screen().height);
}
} // namespace

void Button::start() {
    Utils::makeMultiresObject(transform());
    stretch_ = stretchNow(engine());
    // Read after makeMultiresObject, so the resting scale already includes the stretch.
    px = transform().localScale().x;
    py = transform().localScale().y;
    render.reset(gameObject().getComponent<tw::SpriteRenderer>());
}

// Returns the hit area with y running down from the top, centred on the object. Its size comes
// from the texture and not from the object's scale, so the press growth does not widen it. Without
// a renderer it is empty and contains no point.
tw::Rect Button::createRect() const {
    tw::Camera* camera = HudInput::hudCamera(engine().scene());
    if (!camera)
        camera = tw::Camera::main(engine());
    const float h = float(engine().screen().height);
    glm::vec3 s = camera ? camera->worldToScreenPoint(transform().position()) : glm::vec3(0.0f);
    float w = 0.0f, hh = 0.0f;
    if (tw::SpriteRenderer* r = render.get()) {
        tw::Texture t = tw::Texture::find(r->sprite.name);
        w = Utils::getX(float(t.width));
        hh = Utils::getY(float(t.height));
    }
    // With a screen 720 high, s.y 100 and hh 40, the top edge is 720 - 100 - 20 = 600 and the area
    // ends at 640.
    return {s.x - w * 0.5f, h - s.y - hh * 0.5f, w, hh};
}

void Button::show(const tw::SpriteRef& sprite) {
    if (tw::SpriteRenderer* r = render.get())
        r->sprite = sprite;
}

void Button::scaleTo(float x, float y) {
    tw::Tweens::of(engine())
        .scaleTo(gameObject(), {x, y, transform().localScale().z}, kTweenSeconds)
        .ease("easeOutElastic")
        .axes(true, true, false);
}

void Button::followScreenShape() {
    const float now = stretchNow(engine());
    if (now == stretch_ || stretch_ <= 0.0f)
        return;
    // The stretch is made once at creation; a window resized afterwards changes it by the ratio, so the
    // button keeps its place relative to the screen's width as if it had been created at the new size.
    const float ratio = now / stretch_;
    stretch_ = now;
    glm::vec3 p = transform().localPosition();
    glm::vec3 s = transform().localScale();
    transform().setLocalPosition({p.x * ratio, p.y, p.z});
    transform().setLocalScale({s.x * ratio, s.y, s.z});
    // The resting width must follow too, or the next tween would pull the button back to its old
    // stretch. Going from 1280 x 720 to 960 x 640 multiplies it by about 0.844.
    px *= ratio;
}

void Button::update() {
    // Runs before the isActive test, so an inactive button still follows a resize.
    followScreenShape();
    if (!isActive)
        return;
    const tw::Input& in = engine().input();
    const glm::vec2 m = in.mousePosition();
    // Flips the mouse to the same top-down y as createRect: 100 on a 720 high screen becomes 620.
    const glm::vec2 p(m.x, float(engine().screen().height) - m.y);
    const tw::Rect r = createRect();
    const bool inside = p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
    if (in.mouseButtonDown(0) && inside) {
        isTouchDown = true;
        if (hasTexture)
            show(texture2);
        scaleTo(px + kPressGrowth, py + kPressGrowth);
    }
    // Sliding off a held button shrinks it but leaves isTouchDown set, so sliding back on grows it
    // again.
    if (in.mouseButton(0)) {
        if (inside && isTouchDown) {
            if (hasTexture)
                show(texture2);
            scaleTo(px + kPressGrowth, py + kPressGrowth);
        } else {
            scaleTo(px, py);
        }
    } else if (in.mouseButtonUp(0)) {
        if (hasTexture)
            show(texture1);
        if (isTouchDown) {
            isTouchDown = false;
            scaleTo(px, py);
        }
        if (inside && TouchDown_Click_Event.listenerCount() > 0)
            TouchDown_Click_Event.invoke(true);
    }
}

void Button::registerType(tw::TypeRegistry& registry) {
    using B = Button;
    registry.add<B>("Button")
        .field("texture1", &B::texture1)
        .field("texture2", &B::texture2)
        .field("hasTexture", &B::hasTexture)
        .field("TouchDown_Click_Event", &B::TouchDown_Click_Event);
}
