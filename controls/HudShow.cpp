/*
 * Each call resolves its reference once and acts on it, or, when that gives null, falls through to
 * a debug line, the only place where owner and field are used.
 */
#include "controls/HudShow.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"

void HudShow::set(const tw::ObjectRef& object, bool shown, std::string_view owner, std::string_view field) {
    if (tw::GameObject* o = object.get()) {
        o->setActive(shown);
        return;
    }
    // Built only on the failing path, so a call that succeeds assembles no message.
    tw::Log::debug(std::string(owner) + ": " + std::string(field) + " is not set; not " + (shown ? "shown" : "hidden"));
}

void HudShow::enable(const tw::Ref<tw::Camera>& camera, bool on, std::string_view owner, std::string_view field) {
    if (tw::Camera* c = camera.get()) {
        c->setEnabled(on);
        return;
    }
    tw::Log::debug(std::string(owner) + ": " + std::string(field) + " is not set; not " +
                   (on ? "enabled" : "disabled"));
}
