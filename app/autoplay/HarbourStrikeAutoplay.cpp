#include "app/autoplay/HarbourStrikeAutoplay.h"

#include <cmath>

#include "app/OperationAutoplay.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "weapons/MissileLauncherScriptInZoom.h"
#include "wildlife/Way_Points.h"

namespace tw {

namespace {

constexpr const char* kTargets[] = {"NavyShip", "FishingBoat", "Yacht", "RescueBoat", "WoodenBoat", "HeliNorth", "HeliSouth"};
constexpr float kLead = 0.35f;          // seconds the view takes to settle on a moving target
constexpr double kEngagedSeconds = 9.0; // a missile's flight and some
constexpr float kHoldWithin = 0.35f;    // degrees: the centre of the view is on the target

} // namespace

HarbourStrikeAutoplay::HarbourStrikeAutoplay(Engine& engine) : LauncherAutoplay(engine, "HarbourStrike") {}

GameObject* HarbourStrikeAutoplay::choose() {
    GameObject* best = nullptr;
    float bestDistance = 0.0f;
    for (const char* name : kTargets) {
        GameObject* o = engine().scene().find(name);
        if (!o || o->destroyPending())
            continue;
        auto it = engagedUntil_.find(o);
        if (it != engagedUntil_.end() && it->second > now())
            continue;
        const float d = glm::distance(o->transform().position(), viewPosition());
        if (!best || d < bestDistance) {
            best = o;
            bestDistance = d;
        }
    }
    return best;
}

void HarbourStrikeAutoplay::fight() {
    GameObject* target = target_.get();
    if (!target || target->destroyPending()) {
        target = choose();
        target_.reset(target);
    }
    if (!target) {
        holdFire(false);
        return;
    }
    const Way_Points* path = target->getComponent<Way_Points>();
    const glm::vec3 ahead = path ? predict(*path, kLead) : target->transform().position();
    const float error = aimAt(targetCentre(*target) + (ahead - target->transform().position()), targetCentre(*target));
    holdFire(error < kHoldWithin);

    // A new missile left: it is on its way to this target.
    GameObject* boat = engine().scene().find("MissileBoat");
    auto* launcher = boat ? boat->getComponent<MissileLauncherScriptInZoom>() : nullptr;
    GameObject* launched = launcher ? launcher->lastLaunched() : nullptr;
    if (launched && launched != lastMissile_.get()) {
        lastMissile_.reset(launched);
        engagedUntil_[target] = now() + kEngagedSeconds;
        target_.reset(nullptr);
        holdFire(false);
    }
}

void registerHarbourStrikeAutoplay() {
    addOperationAutoplay("HarbourStrike",
                         [](Engine& engine) { return std::make_unique<HarbourStrikeAutoplay>(engine); });
}

} // namespace tw
