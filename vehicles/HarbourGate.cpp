/*
 * Reports a goal once: a collider entering the trigger is traced up to the craft it belongs to,
 * and the first match sets `passed`, shows the signal and sends the message.
 */
#include "vehicles/HarbourGate.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void HarbourGate::onTriggerEnter(tw::Collider& other) {
    if (passed)
        return;
    // The player's craft may carry its collider on a child; what counts is the object named "PlayerPlane".
    const tw::Transform* t = &other.gameObject().transform();
    // Ends with null when neither the object nor any ancestor has the name.
    while (t && t->gameObject().name() != "PlayerPlane")
        t = t->parent();
    if (!t)
        return;
    // Set before the message goes out, so a second collider of the same craft is ignored.
    passed = true;
    if (tw::GameObject* signal = Signal.get())
        signal->setActive(true);
    if (tw::GameObject* gc = engine().scene().find("GameController"))
        gc->sendMessage("GoalReached");
    else
        tw::Log::warning("\"" + gameObject().name() + "\": no \"GameController\" to tell the goal was reached");
}

void HarbourGate::registerType(tw::TypeRegistry& registry) {
    registry.add<HarbourGate>("HarbourGate").field("Signal", &HarbourGate::Signal).field("passed", &HarbourGate::passed);
}
