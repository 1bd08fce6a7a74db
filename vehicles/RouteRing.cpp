/*
 * Watches for the player's craft entering the ring's trigger, reports the goal by message and
 * retires the ring.
 */
#include "vehicles/RouteRing.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void RouteRing::onTriggerEnter(tw::Collider& other) {
    if (reached_)
        return;
    bool player = false;
    // The collider may sit on a child part of the craft, so the search starts at its own object
    // and climbs until the name matches or the root is passed.
    for (tw::Transform* t = &other.transform(); t && !player; t = t->parent())
        player = t->gameObject().name() == "PlayerPlane";
    if (!player)
        return;
    // Set before the message goes out, so another collider of the same craft entering the trigger
    // returns at the top.
    reached_ = true;
    if (tw::GameObject* gc = engine().scene().find("GameController"))
        gc->sendMessage("GoalReached");
    else
        tw::Log::debug("RouteRing: no \"GameController\" for \"GoalReached\"");
    gameObject().setActive(false);
}

void RouteRing::registerType(tw::TypeRegistry& registry) {
    registry.add<RouteRing>("RouteRing");
}
