#pragma once
// The player's health bar on the mission HUD: each enemy bullet that hits the player (the hub's
// SoldierBulletCollidePlayerEventMsg) shortens the bar by one point of the player's full health. Missile
// hits and instant losses change the health without moving the bar; the bar is not clamped.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

class HealthBarManager : public tw::Behaviour {
public:
    /// The bar; its local scale x is the shown health, full at its scene value.
    tw::ObjectRef HealthBar;

    /// Subscribes to the player's bullet hits.
    void awake() override;
    void onDestroy() override;

    /// The subscribed handler: one bullet hit.
    void ManageHealthBarEnemyBulletHit();
    /// One hit's worth of bar: shorter by 1 / Constants::playerTotalHealth, or hidden once the mission is lost.
    void ManageHealthBar();

    static void registerType(tw::TypeRegistry& registry);
};
