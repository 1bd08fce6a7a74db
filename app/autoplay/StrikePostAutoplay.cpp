#include "app/autoplay/StrikePostAutoplay.h"

#include "app/OperationAutoplay.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "wildlife/Way_Points.h"

namespace tw {

namespace {

constexpr const char* kTargets[] = {"TruckA", "ArmoredCar", "TruckB", "OilTank", "ParkedJet", "NavyShip", "FishingBoat"};
constexpr float kMissileSpeed = 60.0f;  // units per second: the missile template's speed value x the 0.02 s step
constexpr float kLead = 0.35f;          // seconds the view takes to settle
constexpr float kHoldWithin = 0.3f;     // degrees
constexpr double kGiveUpSeconds = 30.0; // on one target without destroying it: set it aside
constexpr double kRestSeconds = 15.0;

} // namespace

StrikePostAutoplay::StrikePostAutoplay(Engine& engine) : LauncherAutoplay(engine, "StrikePost") {}

GameObject* StrikePostAutoplay::choose() {
    return nearestTarget(kTargets, restUntil_);
}

void StrikePostAutoplay::fight() {
    if (shown("StrikeButton")) { // the base is in reach: the one strike of the level
        tapObject("StrikeButton");
        return;
    }
    GameObject* target = target_.get();
    if (!target || target->destroyPending()) {
        target = choose();
        target_.reset(target);
        targetSince_ = now();
    }
    if (!target) {
        holdFire(false);
        return;
    }
    if (now() - targetSince_ > kGiveUpSeconds) {
        restUntil_[target] = now() + kRestSeconds;
        target_.reset(nullptr);
        holdFire(false);
        return;
    }
    // Where a missile leaving now meets it: its flight time to the foreseen point, twice refined.
    const glm::vec3 centre = targetCentre(*target);
    const glm::vec3 offset = centre - target->transform().position();
    const Way_Points* path = target->getComponent<Way_Points>();
    glm::vec3 meet = centre;
    if (path) {
        for (int i = 0; i < 2; ++i) {
            const float flight = glm::distance(meet, viewPosition()) / kMissileSpeed;
            meet = predict(*path, flight) + offset;
        }
    }
    const glm::vec3 settled = path ? predict(*path, glm::distance(meet, viewPosition()) / kMissileSpeed + kLead) + offset
                                   : meet;
    const float error = aimAt(settled, meet);
    holdFire(error < kHoldWithin);
}

void registerStrikePostAutoplay() {
    addOperationAutoplay("StrikePost", [](Engine& engine) { return std::make_unique<StrikePostAutoplay>(engine); });
}

} // namespace tw
