/*
 * Passes game events to subscribed handlers. A message arriving by name, or a direct call, runs
 * one of the small methods, which raises its list; the list calls its handlers in stored order,
 * and a guarded handler checks its guard before reaching its receiver.
 */
#include "core/EventBroadcaster.h"

#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"

void EventBroadcaster::EventAction::operator()() const {
    // The guard is tested at call time, so a component destroyed by an earlier handler in the same
    // raise is skipped too. An unguarded action goes straight to its receiver.
    if (guarded_ && guard_.expired()) {
        tw::Log::warning("EventBroadcaster: a handler's component is gone; it was not called");
        return;
    }
    operation_->call(receiver_);
}

// guard_ takes no part, so an action built afresh from the same receiver and operation can
// unsubscribe the stored one.
bool EventBroadcaster::EventAction::operator==(const EventAction& other) const {
    return receiver_ == other.receiver_ && operation_->same(*other.operation_);
}

void EventBroadcaster::EventList::unsubscribe(const EventAction& handler) {
    // Searching from the back removes the latest of several equal entries: A, B, A becomes A, B.
    // Without a match nothing changes.
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
        if (*it == handler) {
            // base() of a reverse iterator points one past its element, so next is needed to erase
            // the match itself.
            handlers_.erase(std::next(it).base());
            return;
        }
}

void EventBroadcaster::EventList::raise() const {
    // A copy: handlers that subscribe or unsubscribe while the list is raised change the next raise only.
    const std::vector<EventAction> now = handlers_;
    for (const EventAction& h : now)
        h();
}

void EventBroadcaster::unsubscribeAll() {
    // The lists are named one by one, so a new event must be added here or its handlers survive
    // this call.
    for (EventList* l : {&ObjectDestroyedEventMsg, &DroneHealthEventMsg, &HeliBulletEventMsg, &MineHitCollisionEventMsg,
                         &EnemySoldierDestroyedEventMsg, &HeliDestrotyedEventMsg, &SoldierBulletCollidePlayerEventMsg,
                         &HeliBulletCollidePlayerEventMsg, &EnemySoldierDestroyedByHeadShotEventMsg})
        l->handlers_.clear();
}

void EventBroadcaster::EnemySoldierDestroyed() {
    EnemySoldierDestroyedEventMsg.raise();
}
void EventBroadcaster::EnemySoldierDestroyedByHeadShot() {
    EnemySoldierDestroyedByHeadShotEventMsg.raise();
}
void EventBroadcaster::EnemyHeliDestroyed() {
    HeliDestrotyedEventMsg.raise();
}
void EventBroadcaster::SoldierBulletCollidePlayer() {
    SoldierBulletCollidePlayerEventMsg.raise();
}
void EventBroadcaster::HeliBulletCollidePlayer() {
    HeliBulletCollidePlayerEventMsg.raise();
}
void EventBroadcaster::ObjectDestroyed() {
    ObjectDestroyedEventMsg.raise();
}
void EventBroadcaster::DroneHealth() {
    DroneHealthEventMsg.raise();
}
void EventBroadcaster::HeliBulletCollision() {
    HeliBulletEventMsg.raise();
}
void EventBroadcaster::MineHitCollision() {
    MineHitCollisionEventMsg.raise();
}

void EventBroadcaster::registerType(tw::TypeRegistry& registry) {
    // Message names need not match list names: EnemyHeliDestroyed raises HeliDestrotyedEventMsg.
    registry.add<EventBroadcaster>("EventBroadcaster")
        .message("EnemySoldierDestroyed", &EventBroadcaster::EnemySoldierDestroyed)
        .message("EnemySoldierDestroyedByHeadShot", &EventBroadcaster::EnemySoldierDestroyedByHeadShot)
        .message("EnemyHeliDestroyed", &EventBroadcaster::EnemyHeliDestroyed)
        .message("SoldierBulletCollidePlayer", &EventBroadcaster::SoldierBulletCollidePlayer)
        .message("HeliBulletCollidePlayer", &EventBroadcaster::HeliBulletCollidePlayer)
        .message("ObjectDestroyed", &EventBroadcaster::ObjectDestroyed)
        .message("DroneHealth", &EventBroadcaster::DroneHealth)
        .message("HeliBulletCollision", &EventBroadcaster::HeliBulletCollision)
        .message("MineHitCollision", &EventBroadcaster::MineHitCollision);
}
