#include "app/autoplay/HarbourStrikeAutoplay.h"

#include <cmath>

#include "app/OperationAutoplay.h"
#include "platform/app/AutomationTarget.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "enemies/HeliAIScriptPoliceChase.h"
#include "weapons/MissileLauncherScriptInZoom.h"
#include "wildlife/Way_Points.h"

namespace tw {

namespace {

constexpr const char* kTargets[] = {"NavyShip", "FishingBoat", "Yacht", "RescueBoat", "WoodenBoat", "HeliNorth", "HeliSouth"};
constexpr float kLead = 0.35f;          // seconds the view takes to settle on a moving target
constexpr double kEngagedSeconds = 9.0; // a missile's flight and some
constexpr float kHoldWithin = 0.35f;    // degrees: the centre of the view is on the target
constexpr int kHelmFrames = 180;        // frames on the stick before the fight
constexpr int kWaitFrames = 30;         // frames to wait for the stick to show; without it, straight to the fight
constexpr float kHighest = 27.0f;       // degrees above the view: a little inside the aim's 30 degree limit

} // namespace

HarbourStrikeAutoplay::HarbourStrikeAutoplay(Engine& engine) : LauncherAutoplay(engine, "HarbourStrike") {}

bool HarbourStrikeAutoplay::prepare() {
    if (helmFrames_ == 0) {
        GameObject* knob = findAutomationTarget(engine().scene(), "HUD/Steering/Knob");
        std::string problem;
        std::optional<glm::vec2> rest = knob ? targetScreenPoint(*knob, problem) : std::nullopt;
        if (!rest || input_.tapping())
            return ++waitedFrames_ > kWaitFrames; // the start tap still on, or the stick not shown yet
        stickRest_ = *rest;
    }
    if (++helmFrames_ > kHelmFrames) {
        input_.hold(std::nullopt); // the stick springs back; the boat slows to a stop
        if (GameObject* boat = engine().scene().find("MissileBoat")) {
            const glm::vec3 p = boat->transform().position();
            Log::debug("autoplay: off the stick with the boat at (" + std::to_string(int(p.x)) + ", " +
                       std::to_string(int(p.z)) + ")");
        }
        return true;
    }
    // Pressed on the knob, then pushed ahead with a little starboard rudder.
    input_.hold(helmFrames_ == 1 ? stickRest_ : stickRest_ + glm::vec2(18.0f, 60.0f));
    return false;
}

GameObject* HarbourStrikeAutoplay::choose() {
    return nearestTarget(kTargets, engagedUntil_, [this](const GameObject& o) { return withinShot(o); });
}

bool HarbourStrikeAutoplay::withinShot(const GameObject& target) const {
    const auto* hunter = target.getComponent<HeliAIScriptPoliceChase>();
    if (!hunter)
        return true;
    // A hunting helicopter outruns a missile while it flies: it is taken while it hovers to fire, and only
    // where the view can pitch up to it.
    if (!hunter->HeliInrange || hunter->isHeliMoving)
        return false;
    const glm::vec3 to = targetCentre(target) - viewPosition();
    const float across = std::sqrt(to.x * to.x + to.z * to.z);
    return std::atan2(to.y, across) < glm::radians(kHighest);
}

void HarbourStrikeAutoplay::fight() {
    GameObject* target = target_.get();
    if (!target || target->destroyPending() || !withinShot(*target)) {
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
