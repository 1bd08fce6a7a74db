/*
 * Turns a press on this object's own collider into one message, sent to the set target or else to
 * the nearest object upwards with a handler for it. The camera is looked up afresh on every
 * update, so a change of camera is followed.
 */
#include "screens/ButtonMessage.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "screens/ScreenTap.h"

tw::Camera* ButtonMessage::camera() const {
    if (tw::Camera* c = cam.get())
        return c;
    if (tw::GameObject* hud = engine().scene().findOneWithTag("HUDCamera"))
        if (tw::Camera* c = hud->getComponent<tw::Camera>())
            return c;
    return tw::Camera::main(engine());
}

void ButtonMessage::update() {
    std::optional<tw::RaycastHit> hit = ScreenTap::pressHit(camera());
    if (!hit || &hit->gameObject() != &gameObject())
        return;
    if (tw::GameObject* to = target.get()) {
        // A set target settles it: the ancestors are not tried, even if it has no receiver.
        to->sendMessageRequireReceiver(message);
        return;
    }
    for (tw::Transform* t = &transform(); t; t = t->parent()) {
        tw::GameObject& o = t->gameObject();
        for (const auto& c : o.components())
            if (c->alive() && c->type().message(message)) {
                // The message goes to the whole object, so the walk stops at the first match;
                // going on would send it again for a second component with the same handler.
                o.sendMessage(message);
                return;
            }
    }
    tw::Log::warning("ButtonMessage on \"" + gameObject().name() + "\": nothing above it answers \"" + message + "\"");
}

void ButtonMessage::registerType(tw::TypeRegistry& registry) {
    registry.add<ButtonMessage>("ButtonMessage")
        .field("cam", &ButtonMessage::cam)
        .field("target", &ButtonMessage::target)
        .field("message", &ButtonMessage::message);
}
