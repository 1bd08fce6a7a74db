/*
 * Ties the bar to the bullet-hit event for the component's lifetime: awake subscribes a handler,
 * onDestroy removes it, and the handler forwards to ManageHealthBar.
 */
#include "core/HealthBarManager.h"

#include "core/Constants.h"
#include "core/EventBroadcaster.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void HealthBarManager::awake() {
    EventBroadcaster::SoldierBulletCollidePlayerEventMsg.subscribe(
        {*this, &HealthBarManager::ManageHealthBarEnemyBulletHit});
}

// Must pass the same object and method pair as awake, since that pair is what identifies the
// subscription to remove.
void HealthBarManager::onDestroy() {
    EventBroadcaster::SoldierBulletCollidePlayerEventMsg.unsubscribe(
        {*this, &HealthBarManager::ManageHealthBarEnemyBulletHit});
}

void HealthBarManager::ManageHealthBarEnemyBulletHit() {
    ManageHealthBar();
}

void HealthBarManager::ManageHealthBar() {
    tw::GameObject* bar = HealthBar.get();
    if (!bar)
        return;
    if (Constants::isGameOver) {
        bar->setActive(false);
        return;
    }
    glm::vec3 scale = bar->transform().localScale();
    // The step is a fixed amount, not a share of what is left: with a full health of 20, a scale
    // of 1 drops to 0.95, then 0.90.
    scale.x -= 1.0f / Constants::playerTotalHealth;
    bar->transform().setLocalScale(scale);
}

void HealthBarManager::registerType(tw::TypeRegistry& registry) {
    registry.add<HealthBarManager>("HealthBarManager")
        .field("HealthBar", &HealthBarManager::HealthBar)
        .message("ManageHealthBarEnemyBulletHit", &HealthBarManager::ManageHealthBarEnemyBulletHit)
        .message("ManageHealthBar", &HealthBarManager::ManageHealthBar);
}
