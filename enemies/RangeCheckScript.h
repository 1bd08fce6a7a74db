#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"
#include "enemies/SoldierCommon.h"

class Timer;
namespace tw {
class Camera;
class Collider;
class TypeRegistry;
} // namespace tw

/// The strike control of the strike post. Three states: no enemy base within 1000 units of `player`
/// (button hidden), a base in reach (button shown), the strike called (button hidden for good: one strike
/// per level).
///
/// Each frame, the colliders on the layer "EnemyBase" within 1000 units of `player` are gathered and the
/// button is shown exactly while there is one and the strike is not called. A touch whose ray from the HUD
/// camera strikes the "FireButton" collider calls the strike: the button takes its pressed look and
/// `FireButtonTapped` is set. When the first base found is tagged "Enemy", the game slows to 0.5, the
/// button goes, and (once the 1 s timer has run since the level started) `MissileCamera` comes on and the
/// strike missile leaves `Spawn` facing the base and moves straight to it at 400 units per second. The
/// missile's own burst (MissileBulletScript) restores the game speed; a tap before the timer has run
/// slows the game and hides the button without launching anything.
class RangeCheckScript : public tw::Behaviour {
public:
    int enemyLayer = 0;                      // mask of the layer "EnemyBase"
    tw::ObjectRef player;                    // centre of the search
    float range = 1000.0f;                   // nominal; the search uses kSearchRadius
    std::vector<tw::Ref<tw::Collider>> hitColliders; // enemy-base colliders in reach, this frame
    tw::ObjectRef FireButton;                // the strike button (its collider tagged "FireButton")
    tw::Ref<tw::Camera> HudCamera;           // the HUD camera touches are cast through
    tw::ObjectRef MissileCamera;             // camera object switched on when the strike missile leaves
    tw::ObjectRef prefab_timer;              // timer template
    tw::ObjectRef MissileProjectile;         // the strike missile (MissileBulletScript)
    tw::SpriteRef PressedStrikeButton;       // pressed look of the button
    glm::vec3 EnemyPosition{0.0f};           // the targeted base
    tw::ObjectRef Spawn;                     // launch point
    bool FireButtonTapped = false;           // the strike has been called

    static constexpr float kSearchRadius = 1000.0f;    // units
    static constexpr float kStrikeTimeScale = 0.5f;    // slow motion while the strike missile flies
    static constexpr float kLaunchInterval = 1.0f;     // seconds of game time; paces the launch
    static constexpr float kMissileSpeed = 400.0f;     // units per second
    static constexpr float kNominalTweenSeconds = 0.5f;

    /// The layer mask, the 1 s timer (started), the strike not called.
    void start() override;
    void update() override;

    /// The strike missile launched, while it exists.
    tw::GameObject* strikeMissile() const { return launched_.get(); }

    static void registerType(tw::TypeRegistry& registry);

private:
    void callStrike(tw::GameObject& button);
    void launch();

    tw::Ref<Timer> HeliFireTimer;
    tw::ObjectRef launched_;
    std::vector<tw::Collider*> found_; // reused each frame
    SoldierCommon::WarnOnce warn_;
};
