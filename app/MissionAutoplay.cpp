#include "app/MissionAutoplay.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <vector>

#include "controls/MouseLooking.h"
#include "core/Constants.h"
#include "core/GameController.h"
#include "enemies/BoatEnemyAIscript.h"
#include "enemies/DamageManagerHeli.h"
#include "enemies/NavmeshAgentScript.h"
#include "platform/app/AutomationTarget.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "wildlife/Way_Points.h"

namespace tw {

namespace {

constexpr float kSoldierRange = 300.0f;      // metres within which gunmen fire at the boat
constexpr float kHeadRadius = 0.2f;          // the head's hit sphere
constexpr float kBodyHalfWidth = 0.22f;      // a little less than the body's hit box
constexpr float kZoomInBelow = 1.2f;         // degrees off the target: zoom in to shoot
constexpr float kZoomOutAbove = 3.0f;        // degrees off: zoom out to turn
constexpr float kZoomedFieldOfView = 14.0f;  // shoot once the scope has nearly closed in
constexpr int kZoomTapGap = 20;              // frames between two taps on the scope control
constexpr int kSteadyFrames = 3;             // frames on target before the finger goes on the fire control
constexpr double kGiveUpFiringSeconds = 7.0; // on target this long without a hit: leave him for a while
constexpr double kGiveUpTrackingSeconds = 20.0;
constexpr double kRestSeconds = 12.0;
constexpr float kMaxSwayDegrees = 0.3f; // larger differences between drag and turn are not sway
constexpr float kBulletReach = 215.0f;   // metres the machine gun's bullets fly in their 3 s, less a margin
constexpr float kHeliStillSpeed = 2.0f;  // metres per second: a helicopter slower than this hangs still
constexpr float kHeliHalfHeight = 1.2f;  // a little less than half its hull's height
constexpr float kMaxGunPitch = 33.0f;    // degrees up the gun turns, a little less than its limit
// A clear line to a hovering helicopter is trusted this many frames before the ray is cast again (a
// hidden one is looked for every frame): its hull is large and it hangs still, and these rays were a
// good part of a helicopter mission's headless time.
constexpr long long kSightFrames = 4;

float degrees(float radians) {
    return radians * 57.29578f;
}

// Brings an angle into -180 to 180, so a turn takes the short way round. From yaw 170 to -170 the
// difference is -340, which becomes 20.
float wrap180(float a) {
    while (a > 180.0f)
        a -= 360.0f;
    while (a < -180.0f)
        a += 360.0f;
    return a;
}

// Yaw is 0 along +z and grows toward +x, and pitch is positive upward: (1, 0, 1) gives yaw 45 and
// pitch 0. The clamp stops a rounding error just above 1 from making asin return NaN. The vector
// must not have zero length.
glm::vec2 yawPitch(const glm::vec3& forward) {
    glm::vec3 f = glm::normalize(forward);
    return {degrees(std::atan2(f.x, f.z)), degrees(std::asin(std::clamp(f.y, -1.0f, 1.0f)))};
}

GameController* controller(Scene& scene) {
    GameObject* o = scene.find("GameController");
    return o ? o->getComponent<GameController>() : nullptr;
}

// The centre of a helicopter's hull box (the collider its bullets strike), or its own position.
glm::vec3 hullCentre(GameObject& heli) {
    Transform* hull = heli.transform().find("Hull");
    return hull ? hull->position() : heli.transform().position();
}

glm::vec3 partCentre(GameObject& part) {
    // The centre of the head's hit sphere, or of the body's hit box.
    const float up = part.name() == "Head" ? 0.15f : 0.1f;
    return part.transform().transformPoint(glm::vec3(0.0f, up, 0.0f));
}

} // namespace

// Mission and weapon are read once, so the object must be made after the mission is selected. A
// stored weapon of 0, or none at all, means the machine gun, and any other value means the rifle.
MissionAutoplay::MissionAutoplay(Engine& engine) : engine_(&engine), input_(engine) {
    mission_ = Constants::LevelCount;
    sniper_ = engine.prefs().getInt(Constants::PLAYER_PREF_CURRENT_LEVEL_WEAPON, 0) != 0;
}

double MissionAutoplay::now() const {
    return engine_->time().realtimeSinceStartup();
}

bool MissionAutoplay::objectShown(const std::string& path) const {
    return findAutomationTarget(engine_->scene(), path) != nullptr;
}

// Returns false when the object is not found, another tap is still going on or no screen point can
// be had. Callers simply try again on a later frame.
bool MissionAutoplay::tapObject(const std::string& name) {
    GameObject* o = findAutomationTarget(engine_->scene(), name);
    if (!o || input_.tapping())
        return false;
    std::string problem;
    std::optional<glm::vec2> p = targetScreenPoint(*o, problem);
    return p && input_.tap(*p);
}

Camera* MissionAutoplay::sight() const {
    return Camera::main(*engine_);
}

MouseLooking* MissionAutoplay::look() const {
    Camera* camera = sight();
    return camera ? camera->gameObject().getComponentInParent<MouseLooking>() : nullptr;
}

// Returning false ends the run. The stages act only by making requests to input_, which are sent
// at the bottom.
bool MissionAutoplay::beforeFrame() {
    ++frame_;
    if (stage_ == Stage::Done)
        return false;

    Scene& scene = engine_->scene();
    GameController* gc = controller(scene);
    if (!gc) {
        Log::error("autoplay: scene \"" + engine_->scenes().activeSceneName() +
                   "\" has no GameController; the autoplay plays the mission scene (--scene GamePlayPoliceBoat)");
        stage_ = Stage::Done;
        return false;
    }
    // The flags alone are not enough, because the run should last until the result layer is on
    // screen. This frame still returns true after lifting both fingers, and the next call finds
    // Done and returns false.
    const bool ended = Constants::IsLevelCompleted || Constants::isGameOver;
    if (ended &&
        (objectShown("LevelAccomplishedLayer") || objectShown("AppReviewLayer") || objectShown("GameOverLayer"))) {
        report();
        stage_ = Stage::Done;
        input_.fire(std::nullopt);
        input_.releaseAim();
        input_.beforeFrame();
        return true;
    }

    switch (stage_) {
    case Stage::Starting:
        // The first attempt comes on frame 6. The stage changes only when the tap was accepted, so
        // a refused one is repeated on the next frame.
        if (frame_ > 5 && objectShown("StartMissionButton") && tapObject("StartMissionButton")) {
            stage_ = Stage::TakingAim;
            stageFrame_ = frame_;
        }
        break;
    case Stage::TakingAim:
        // The countdown is sampled three frames after the start tap and is the base for the
        // seconds used in the report.
        if (frame_ == stageFrame_ + 3)
            countdownAtStart_ = Constants::TimeForWave;
        if (Constants::isSniperGun || Constants::isMachineGun) {
            stage_ = Stage::Fighting;
            // Tries at 11, 41, 71 and so on frames after the start tap, until one of the weapon
            // flags goes up. The gap gives each tap time to work.
            stageFrame_ = frame_;
        } else if (frame_ > stageFrame_ + 10 && (frame_ - stageFrame_) % 30 == 11) {
            tapObject("AimButton");
        }
        break;
    case Stage::Fighting:
        if (objectShown("StartMissionButton")) { // the objective layer came back: carry on
            input_.fire(std::nullopt);
            tapObject("StartMissionButton");
        } else {
            fight();
        }
        break;
    case Stage::Done:
        break;
    }

    // Tells the next observeLook whether this frame's turn can be used to measure sway: either the
    // aim drag counts or no finger is down.
    lastSway_ = input_.aimCounts() || !input_.anyTouch();
    input_.beforeFrame();
    return true;
}

// Whatever part of the turn the last drag does not explain is taken as sway. A turn of 1.1 degrees
// after a drag worth 1.0 gives a sway of 0.1. A remainder of 0.5 exceeds the limit of 0.3 and
// leaves the old estimate in place.
void MissionAutoplay::observeLook() {
    MouseLooking* l = look();
    if (!l) {
        haveLook_ = false;
        return;
    }
    if (lookRef_.get() != l) { // another rig: start afresh
        lookRef_.reset(l);
        haveLook_ = false;
        sway_ = glm::vec2(0.0f);
    }
    glm::vec2 now = yawPitch(l->transform().forward());
    if (haveLook_ && lastSway_) {
        glm::vec2 turned(wrap180(now.x - yaw_), now.y - pitch_);
        glm::vec2 s = turned - lastTurn_;
        if (std::abs(s.x) < kMaxSwayDegrees && std::abs(s.y) < kMaxSwayDegrees)
            sway_ = s;
    }
    yaw_ = now.x;
    pitch_ = now.y;
    // Cleared here because aimAt may not run this frame, and an old drag would then be subtracted
    // from the next measurement.
    lastTurn_ = glm::vec2(0.0f);
    haveLook_ = true;
}

// Converts the angle still to turn into a drag in pixels. With a sensitivity of 10 and a frame of
// 0.02 s the gain is 0.2 degrees per pixel, so 3 degrees ask for 15 pixels. The result uses the
// drag that input_ reports as applied, which can differ from the one requested.
float MissionAutoplay::aimAt(const glm::vec3& point) {
    MouseLooking* l = look();
    Camera* camera = sight();
    const Clock& clock = engine_->time();
    // A stopped clock gives a gain of zero and would divide by zero below. The 180 returned then
    // is far outside the firing tolerance, so no shot follows.
    const float dt = clock.unscaledDeltaTime() * clock.timeScale();
    if (!l || !camera || !haveLook_ || dt <= 0.0f)
        return 180.0f;
    glm::vec2 want = yawPitch(point - camera->transform().position());
    glm::vec2 error(wrap180(want.x - yaw_), want.y - pitch_);
    // The look turns by pixels x sensitivity x frame time, plus the sway while the scope is zoomed.
    const float gain = l->sensitivityX * dt;
    glm::vec2 turn = error - sway_;
    glm::vec2 applied = input_.drag(turn / gain);
    // While the drag does not count yet, the full error is returned and no turn is recorded.
    if (input_.aimCounts()) {
        lastTurn_ = applied * gain;
        error -= sway_ + lastTurn_;
    }
    return glm::length(error);
}

// Rejects gunmen who are resting, down or about to be struck by a head shot. An object with
// neither enemy script is never a target.
bool MissionAutoplay::usable(GameObject& gunman) const {
    if (resting_.count(&gunman) && resting_.at(&gunman) > now())
        return false;
    if (auto* island = gunman.getComponent<NavmeshAgentScript>())
        return !island->isDestroyed && !island->StopForHeadShot && !island->isHeadShotBulletHit;
    if (auto* boat = gunman.getComponent<BoatEnemyAIscript>()) {
        if (boat->isDestroyed)
            return false;
        // A head shot on its way stops the boat until it strikes.
        Way_Points* follower = gunman.getComponentInParent<Way_Points>();
        // For the rifle, a disabled path follower is the sign of that coming strike. The machine
        // gun ignores it.
        return !sniper_ || !follower || follower->enabled();
    }
    return false;
}

GameObject* MissionAutoplay::aimPart(GameObject& gunman) const {
    Transform* part = gunman.transform().find(sniper_ ? "Head" : "Body");
    return part ? &part->gameObject() : nullptr;
}

// The ray runs one metre past the part's centre so that it does not end short of the part. Its hit
// must be the part itself: even another part of the same gunman counts as cover.
bool MissionAutoplay::visible(GameObject& gunman, GameObject& part) const {
    (void)gunman;
    Camera* camera = sight();
    if (!camera)
        return false;
    glm::vec3 from = camera->transform().position();
    glm::vec3 to = partCentre(part);
    std::optional<RaycastHit> hit =
        Physics::raycast(from, to - from, glm::length(to - from) + 1.0f, Physics::kAllLayers);
    return hit && &hit->gameObject() == &part;
}

void MissionAutoplay::chooseTarget() {
    Scene& scene = engine_->scene();
    Camera* camera = sight();
    GameObject* boat = scene.find("PoliceCar");
    if (!camera)
        return;
    const glm::vec3 eye = camera->transform().position();
    const glm::vec2 aim(yaw_, pitch_);
    std::vector<GameObject*> gunmen = scene.findWithTag("IslandEnemy");
    for (GameObject* g : scene.findWithTag("BoatEnemy"))
        gunmen.push_back(g);
    // The cheapest gunman in sight wins, the first listed among equals. The cost needs no ray, so the
    // candidates are looked at cheapest first and only until one is in sight.
    struct Candidate {
        GameObject* gunman;
        GameObject* part;
        float cost;
    };
    std::vector<Candidate> candidates;
    for (GameObject* g : gunmen) {
        if (!usable(*g))
            continue;
        // A machine-gun hit on an island gunman alarms them all, and their fire would wear the boat down
        // while the helicopters take their hundred hits: the islands wait until the sky is clear, and so
        // do boat gunmen out of their reach (a shot past one may strike an island gunman behind him).
        if (helisUp_ && (g->getComponent<NavmeshAgentScript>() || !boat ||
                         glm::distance(g->transform().position(), boat->transform().position()) >= kSoldierRange))
            continue;
        GameObject* part = aimPart(*g);
        if (!part)
            continue;
        glm::vec3 p = partCentre(*part);
        glm::vec2 dir = yawPitch(p - eye);
        float cost = glm::length(glm::vec2(wrap180(dir.x - aim.x), dir.y - aim.y));
        // Gunmen on a boat inside their firing range hurt the boat every second: them first.
        bool onBoat = g->getComponent<BoatEnemyAIscript>() != nullptr;
        if (onBoat && boat && glm::distance(g->transform().position(), boat->transform().position()) < kSoldierRange)
            cost -= 60.0f;
        else if (onBoat)
            cost += 15.0f; // moving targets, out of range: later
        if (cost < 1e9f) // never chosen otherwise (nor when not a number)
            candidates.push_back({g, part, cost});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
    GameObject* best = nullptr;
    GameObject* bestPart = nullptr;
    for (const Candidate& c : candidates)
        if (visible(*c.gunman, *c.part)) {
            best = c.gunman;
            bestPart = c.part;
            break;
        }
    target_ = Target{};
    if (!best)
        return;
    target_.root.reset(best);
    target_.point.reset(bestPart);
    target_.last = target_.before = partCentre(*bestPart);
    target_.seen = 1;
    targetSince_ = now();
    firingSince_ = -1.0;
    steadyFrames_ = 0;
}

// The two limits keep the scope from flickering. Below 1.2 degrees it zooms in, from 3.0 it zooms
// out, and at 2 degrees it stays as it is. The gap between taps keeps a second tap from undoing
// one that has not taken effect.
void MissionAutoplay::manageZoom(float error) {
    if (!sniper_)
        return;
    const bool zoomed = Constants::isGameZoom;
    const bool want = zoomed ? error < kZoomOutAbove : error < kZoomInBelow;
    if (want == zoomed || frame_ - lastZoomTap_ < kZoomTapGap || !objectShown("SniperZoomButton"))
        return;
    if (tapObject("SniperZoomButton")) {
        lastZoomTap_ = frame_;
        // The sway depends on the zoom, so the old estimate no longer applies.
        sway_ = glm::vec2(0.0f);
    }
}

void MissionAutoplay::fight() {
    observeLook();
    if (!Constants::isSniperGun && !Constants::isMachineGun) {
        input_.fire(std::nullopt);
        if ((frame_ - stageFrame_) % 30 == 0)
            tapObject("AimButton");
        return;
    }

    if (!sniper_ && fightHeli())
        return;
    if (helisUp_ && target_.root.get() && target_.root.get()->getComponent<NavmeshAgentScript>())
        target_ = Target{};

    GameObject* gunman = target_.root.get();
    GameObject* part = target_.point.get();
    if (gunman && (!part || !usable(*gunman) || !visible(*gunman, *part))) {
        gunman = nullptr;
        target_ = Target{};
    }
    if (gunman && now() - targetSince_ > kGiveUpTrackingSeconds) {
        resting_[gunman] = now() + kRestSeconds;
        gunman = nullptr;
        target_ = Target{};
    }
    if (!gunman) {
        chooseTarget();
        gunman = target_.root.get();
        part = target_.point.get();
    }
    if (!gunman || !part) {
        input_.fire(std::nullopt);
        // Nobody to shoot: wait with the sight on the nearest helicopter, so it is on it when it stops.
        if (GameObject* heli = waitingFor_.get()) {
            glm::vec3 centre = hullCentre(*heli);
            if (Camera* camera = sight()) {
                glm::vec3 eye = camera->transform().position();
                glm::vec2 dir = yawPitch(centre - eye);
                if (dir.y > kMaxGunPitch)
                    centre.y = eye.y + std::tan(glm::radians(kMaxGunPitch)) * glm::length(glm::vec2(centre.x - eye.x, centre.z - eye.z));
                aimAt(centre);
                return;
            }
        }
        input_.drag(glm::vec2(0.0f));
        return;
    }

    // Where the part will be when the coming frame's shot is cast: moving on as it moved.
    const Clock& clock = engine_->time();
    const float dtLast = clock.deltaTime();
    const float dtNext = clock.unscaledDeltaTime() * clock.timeScale();
    glm::vec3 p = partCentre(*part);
    if (target_.seen > 0) {
        target_.before = target_.last;
        target_.last = p;
    }
    ++target_.seen;
    glm::vec3 velocity = dtLast > 0.0f && target_.seen > 2 ? (target_.last - target_.before) / dtLast : glm::vec3(0.0f);
    glm::vec3 predicted = p + velocity * dtNext;

    Camera* camera = sight();
    const float distance = camera ? glm::distance(camera->transform().position(), predicted) : 1000.0f;
    glm::vec2 want = camera ? yawPitch(predicted - camera->transform().position()) : glm::vec2(0.0f);
    const float offBefore = glm::length(glm::vec2(wrap180(want.x - yaw_), want.y - pitch_));
    manageZoom(offBefore);
    const float off = aimAt(predicted);

    const float tolerance =
        0.45f * degrees(std::atan((sniper_ ? kHeadRadius : kBodyHalfWidth) / std::max(distance, 1.0f)));
    steadyFrames_ = off < tolerance ? steadyFrames_ + 1 : 0;
    bool shoot = steadyFrames_ >= (sniper_ ? kSteadyFrames : 2) && objectShown("FireButton");
    if (sniper_)
        shoot = shoot && Constants::isGameZoom && camera && camera->fieldOfView < kZoomedFieldOfView;
    std::optional<glm::vec2> firePoint;
    if (shoot) {
        if (GameObject* button = findAutomationTarget(engine_->scene(), "FireButton")) {
            std::string problem;
            firePoint = targetScreenPoint(*button, problem);
        }
    }
    input_.fire(firePoint);
    if (firePoint) {
        if (firingSince_ < 0.0)
            firingSince_ = now();
        else if (now() - firingSince_ > kGiveUpFiringSeconds) {
            resting_[gunman] = now() + kRestSeconds;
            target_ = Target{};
            input_.fire(std::nullopt);
        }
    }
}

GameObject* MissionAutoplay::chooseHeli() {
    Camera* camera = sight();
    if (!camera)
        return nullptr;
    const glm::vec3 eye = camera->transform().position();
    const float dt = engine_->time().deltaTime();
    std::map<const GameObject*, glm::vec3> seen;
    GameObject* best = nullptr;
    float bestDistance = kBulletReach;
    float nearest = 1e9f;
    helisUp_ = false;
    waitingFor_ = ObjectRef{};
    for (GameObject* h : engine_->scene().findWithTag("EnemyHeli")) {
        DamageManagerHeli* damage = h->getComponent<DamageManagerHeli>();
        if (!damage || damage->HP <= 0)
            continue;
        const glm::vec3 centre = hullCentre(*h);
        seen[h] = centre;
        helisUp_ = true;
        if (glm::distance(eye, centre) < nearest) {
            nearest = glm::distance(eye, centre);
            waitingFor_.reset(h);
        }
        auto before = heliSeenAt_.find(h);
        if (before == heliSeenAt_.end() || dt <= 0.0f || glm::distance(centre, before->second) / dt > kHeliStillSpeed)
            continue;
        const float distance = glm::distance(eye, centre);
        if (distance >= bestDistance || yawPitch(centre - eye).y > kMaxGunPitch)
            continue;
        Sighting& sight = heliSight_[h];
        if (sight.frame == 0 || frame_ - sight.frame >= kSightFrames || !sight.clear) {
            std::optional<RaycastHit> hit = Physics::raycast(eye, centre - eye, distance + 5.0f, Physics::kAllLayers);
            sight = {frame_, hit && &hit->gameObject().transform().root() == &h->transform()};
        }
        if (!sight.clear)
            continue;
        best = h;
        bestDistance = distance;
    }
    std::erase_if(heliSight_, [&seen](const auto& entry) { return !seen.count(entry.first); });
    if (dt > 0.0f)
        heliSeenAt_ = std::move(seen);
    return best;
}

bool MissionAutoplay::fightHeli() {
    GameObject* heli = chooseHeli();
    if (!heli) {
        heli_ = ObjectRef{};
        return false;
    }
    if (heli_.get() != heli) {
        heli_.reset(heli);
        steadyFrames_ = 0;
    }
    Camera* camera = sight();
    const glm::vec3 centre = hullCentre(*heli);
    const float distance = glm::distance(camera->transform().position(), centre);
    const float off = aimAt(centre);
    const float tolerance = 0.6f * degrees(std::atan(kHeliHalfHeight / std::max(distance, 1.0f)));
    steadyFrames_ = off < tolerance ? steadyFrames_ + 1 : 0;
    std::optional<glm::vec2> firePoint;
    if (steadyFrames_ >= 2 && objectShown("FireButton")) {
        if (GameObject* button = findAutomationTarget(engine_->scene(), "FireButton")) {
            std::string problem;
            firePoint = targetScreenPoint(*button, problem);
        }
    }
    input_.fire(firePoint);
    // A gunman chosen before the helicopter came is chosen afresh afterwards.
    target_ = Target{};
    return true;
}

// Sets won_, on which the exit code depends, so a run cut off before this point counts as a
// failure. A countdown that went from 300 to 180.4 is reported as 120 s. The caller has already
// made sure that the controller exists.
void MissionAutoplay::report() {
    GameController* gc = controller(engine_->scene());
    won_ = Constants::IsLevelCompleted;
    const float used = std::max(0.0f, countdownAtStart_ - Constants::TimeForWave);
    std::string line =
        "mission " + std::to_string(mission_) + ": " + (won_ ? "won" : "lost") + " in " +
        std::to_string(int(std::lround(used))) + " s (soldiers " + std::to_string(gc->NoofEnemySoldiersDestroyed) +
        "/" + std::to_string(gc->TargetNoOfEnemySoldiersDestroy) + ", head shots " +
        std::to_string(gc->NoofEnemySoldiersDestroyedByHeadShot) + "/" + std::to_string(gc->TargetNoOfHeadShots) +
        ", helis " + std::to_string(gc->NoofHelisDestroyed) + "/" + std::to_string(gc->TargetNoOfHelisDestroy) +
        ", health " + std::to_string(int(std::lround(Constants::playerHealth))) + ")";
    std::cout << line << std::endl;
    Log::info("autoplay: " + line);
}

} // namespace tw
