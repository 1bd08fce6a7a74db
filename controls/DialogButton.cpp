/*
 * Turns pointer input on one dialog button into feedback and events. start fits the button to the
 * screen and records its rest state; update then follows either the touches or the mouse. Both
 * paths cast a ray to find the object under the pointer and feed the same press, hold and release
 * steps. `selected` marks a press in progress from press to the end of release, and `isTouchDown`
 * says whether the pressed look applies.
 */
#include "controls/DialogButton.h"

#include "controls/HudInput.h"
#include "platform/core/Log.h"
#include "platform/render/sprites/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"

void DialogButton::start() {
    if (!cam)
        cam.reset(HudInput::hudCamera(engine().scene()));
    // The adaptation has to come before the rest values are recorded below; otherwise the release
    // tween and Reset would bring back the unadapted scale.
    if (MultiresScale)
        makeMultiresolution(true, MultiresPosition);
    else if (MultiresPosition)
        makeMultiresolution(false, true);
    // These replace whatever px and py were loaded with, so the scene's values for them have no
    // effect after start.
    px = transform().localScale().x;
    py = transform().localScale().y;
    oldPosition = transform().position();
    oldScale = transform().localScale();
    render.reset(gameObject().getComponent<tw::SpriteRenderer>());
}

void DialogButton::makeMultiresolution(bool scale, bool position) {
    const float w = float(engine().screen().width);
    const float h = float(engine().screen().height);
    const float refH = float(DefaultScreenHeight);
    const float refW = float(DefaultScreenWidth);
    // With the 800 x 480 reference, a 960 x 480 screen gives 480 / 800 * 960 / 480 = 1.2, so a
    // scale of 1 becomes 1.2; a screen of the reference shape leaves v unchanged. Each call
    // multiplies the current value again, so calling twice adapts twice.
    auto adapt = [&](float v) { return ((v * refH) / refW * w) / h; };
    if (scale) {
        glm::vec3 s = transform().localScale();
        s.x = adapt(s.x);
        if (maintainAspectRation)
            s.y = adapt(s.y);
        transform().setLocalScale(s);
    }
    if (position) {
        glm::vec3 p = transform().localPosition();
        p.x = adapt(p.x);
        transform().setLocalPosition(p);
    }
}

void DialogButton::update() {
    if (!isActive)
        return;
    if (engine().input().touchPlatform())
        touchPath();
    else
        mousePath();
}

void DialogButton::touchPath() {
    const tw::Input& input = engine().input();
    for (int i = 0; i < input.touchCount(); ++i) {
        const tw::Touch& t = input.touch(i);
        switch (t.phase) {
        case tw::TouchPhase::Began:
            if (hitsThis(hitObject(t.position)))
                press();
            break;
        case tw::TouchPhase::Moved:
            if (selected && !disabled) {
                tw::GameObject* hit = hitObject(t.position);
                if (hitsThis(hit)) {
                    if (isTouchDown)
                        pressFeedback();
                    else
                        restTween();
                } else if (!hit) {
                    TouchDrag_Click_Event.raise(gameObject());
                }
            }
            break;
        case tw::TouchPhase::Ended:
        case tw::TouchPhase::Cancelled:
            if (selected)
                release(hitObject(t.position), /*cancelOnAnyCollider=*/true);
            break;
        // A finger that rests neither restarts the tween nor raises the drag event.
        case tw::TouchPhase::Stationary:
            break;
        }
    }
}

// One ray per frame serves the press, the hold and the release, so all three judge the same
// object.
void DialogButton::mousePath() {
    const tw::Input& input = engine().input();
    tw::GameObject* hit = hitObject(input.mousePosition());
    if (input.mouseButtonDown(0) && hitsThis(hit))
        press();
    if (input.mouseButton(0) && selected && !disabled) {
        // Any collider whose object has the selected button's name counts as the button while held.
        if (hit && hit->name() == selected->name()) {
            if (isTouchDown)
                pressFeedback();
            else
                restTween();
        } else if (!hit) {
            // Raised again in each frame the held pointer is over no collider, not once per drag.
            TouchDrag_Click_Event.raise(gameObject());
        }
    } else if (input.mouseButtonUp(0) && selected) {
        // Unlike a touch, a mouse release over some other collider raises nothing.
        release(hit, /*cancelOnAnyCollider=*/false);
    }
}

tw::GameObject* DialogButton::hitObject(glm::vec2 screen) const {
    std::optional<tw::RaycastHit> h = HudInput::hit(cam.get(), screen, kRayLength);
    return h ? &h->gameObject() : nullptr;
}

// The press is recorded before the `disabled` check, because release is reached only with
// `selected` set; this is how a disabled button still reports its click.
void DialogButton::press() {
    selected.reset(&gameObject());
    isTouchDown = true;
    if (disabled)
        return;
    if (hasTexture)
        showSprite(texture2);
    tw::Log::debug("Sending TouchBegin_Click_Event");
    TouchBegin_Click_Event.raise(gameObject());
    pressFeedback();
}

// The target is computed from the rest scale, not the current one, so repeated calls while held do
// not shrink the button further: with px 1 and offsetX 0.5 it stays at 0.5.
void DialogButton::pressFeedback() {
    if (hasTexture)
        showSprite(texture2);
    glm::vec3 s = transform().localScale();
    tw::Tweens::of(engine())
        .scaleTo(gameObject(), {px - offsetX, py - offsetY, s.z}, kTweenSeconds)
        .ease(tw::Ease::easeOutElastic)
        .axes(true, true, false)
        .realTime(); // dialogs show while the game is halted
}

void DialogButton::restTween() {
    glm::vec3 s = transform().localScale();
    tw::Tweens::of(engine())
        .scaleTo(gameObject(), {px, py, s.z}, kTweenSeconds)
        .ease(tw::Ease::easeOutElastic)
        .axes(true, true, false)
        .realTime();
}

void DialogButton::releaseFeedback() {
    restTween();
    if (hasTexture)
        showSprite(texture1);
}

// Ends the press. Over this button it raises the click and then cancel as well, so a cancel
// handler also runs after each click; over no collider it raises neither.
void DialogButton::release(tw::GameObject* hit, bool cancelOnAnyCollider) {
    if (isTouchDown) {
        // Cleared before the events, so a handler already sees touchDown() false, while
        // isSelected() stays true until the handlers have returned.
        isTouchDown = false;
        if (!disabled)
            releaseFeedback();
    }
    if (hit) {
        if (hitsThis(hit)) {
            TouchDown_Click_Event.raise(gameObject());
            TouchCancel_Click_Event.raise(gameObject());
        } else if (cancelOnAnyCollider) {
            TouchCancel_Click_Event.raise(gameObject());
        }
    }
    selected.reset(nullptr);
}

void DialogButton::Normal() {
    if (hasTexture)
        showSprite(texture1);
}

void DialogButton::Selected() {
    if (hasTexture)
        showSprite(texture2);
}

// The position is restored in world space but the scale in local space, matching what start
// recorded.
void DialogButton::Reset() {
    transform().setPosition(oldPosition);
    transform().setLocalScale(oldScale);
}

// Without a SpriteRenderer on this object the swap is silently left out.
void DialogButton::showSprite(const tw::SpriteRef& sprite) {
    if (tw::SpriteRenderer* r = render.get())
        r->sprite = sprite;
}

// The four events are not among the fields; handlers join them in code through
// ButtonEvent::subscribe.
void DialogButton::registerType(tw::TypeRegistry& registry) {
    registry.add<DialogButton>("DialogButton")
        .field("texture1", &DialogButton::texture1)
        .field("texture2", &DialogButton::texture2)
        .field("hasTexture", &DialogButton::hasTexture)
        .field("cam", &DialogButton::cam)
        .field("px", &DialogButton::px)
        .field("py", &DialogButton::py)
        .field("offsetX", &DialogButton::offsetX)
        .field("offsetY", &DialogButton::offsetY)
        .field("MultiresPosition", &DialogButton::MultiresPosition)
        .field("MultiresScale", &DialogButton::MultiresScale)
        .field("DefaultScreenHeight", &DialogButton::DefaultScreenHeight)
        .field("DefaultScreenWidth", &DialogButton::DefaultScreenWidth)
        .field("maintainAspectRation", &DialogButton::maintainAspectRation)
        .message("SetActive", &DialogButton::SetActive)
        .message("SetDisable", &DialogButton::SetDisable)
        .message("Normal", &DialogButton::Normal)
        .message("Selected", &DialogButton::Selected)
        .message("Reset", &DialogButton::Reset);
}
