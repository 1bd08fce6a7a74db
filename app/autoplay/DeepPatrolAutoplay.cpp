/*
 * Plays the scene as a small state machine that beforeFrame() advances once per frame: Starting
 * presses and releases the start button, Driving takes hold of the stick and follows kRoute, Done
 * ends the run. Each driving frame turns the submarine's position and forward vector into a stick
 * deflection through steer() and a button choice through depthFinger(). The stick uses the primary
 * pointer and the depth buttons a finger of their own, so turning and changing depth can overlap.
 * The outcome is read from the shared Constants, and report() must run before the exit code means
 * anything.
 */
#include "app/autoplay/DeepPatrolAutoplay.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "app/OperationAutoplay.h"
#include "core/Constants.h"
#include "core/GameController.h"
#include "platform/app/AutomationTarget.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace tw {

namespace {

constexpr const char* kScene = "DeepPatrol";
constexpr int kDepthFinger = 21;
constexpr float kStickPixels = 110.0f;   // well past the knob's reach: full deflection
constexpr float kReached = 8.0f;         // units, across: the way-point is passed
constexpr float kDepthTolerance = 0.6f;  // units: close enough to the wanted depth
constexpr float kHoldForDepth = 25.0f;   // units: nearer than this, wait for the depth before going on
constexpr double kGiveUpSeconds = 240.0; // game seconds

// Down under the mine off the pen's mouth, through the deep window of the first net, the middle window of the second, the
// surface window of the third, then shallow (above the mines the submarine itself raises) to the gate.
constexpr glm::vec3 kRoute[] = {
    {0, 66, 30},   {-55, 38, 150}, {-55, 38, 188}, {-55, 38, 215}, {0, 50, 262},  {55, 58, 340},
    {55, 58, 375}, {5, 78, 440},   {0, 80, 500},   {0, 80, 540},   {0, 76, 600},  {0, 76, 690},
};

// Makes the turn take the shorter way round: a wanted heading of 170 against a yaw of -170 differs
// by 340, which becomes -20.
float wrap180(float a) {
    while (a > 180.0f)
        a -= 360.0f;
    while (a < -180.0f)
        a += 360.0f;
    return a;
}

GameController* controller(Scene& scene) {
    GameObject* o = scene.find("GameController");
    return o ? o->getComponent<GameController>() : nullptr;
}

} // namespace

// Headings run from +z toward +x, hence atan2(x, z); the caller must derive the yaw the same way.
// An error of 5 degrees gives half a turn, 10 or more a full one.
glm::vec2 DeepPatrolAutoplay::steer(const glm::vec3& position, float yawDegrees, const glm::vec3& target) {
    const glm::vec2 across(target.x - position.x, target.z - position.z);
    const float distance = std::sqrt(across.x * across.x + across.y * across.y);
    const float wanted = std::atan2(across.x, across.y) * 57.29578f;
    const float error = wrap180(wanted - yawDegrees);
    // The turn is jx degrees a frame: a tenth of the error converges without overshoot.
    const float jx = std::clamp(error / 10.0f, -1.0f, 1.0f);
    // The 3 units match the depth limit of the way-point loop in beforeFrame(); change both
    // together, or the stick may move on from a point that does not yet count as passed.
    if (distance < kHoldForDepth && std::abs(target.y - position.y) > 3.0f)
        return {0.0f, 0.0f};
    // Far off the heading the larger axis already gives full speed; ahead only when roughly facing it.
    const float jy = std::abs(error) < 60.0f ? 1.0f : 0.25f;
    return {jx, jy};
}

std::optional<glm::vec2> DeepPatrolAutoplay::screenPoint(const std::string& target) const {
    GameObject* o = findAutomationTarget(engine_->scene(), target);
    if (!o)
        return std::nullopt;
    std::string problem;
    return targetScreenPoint(*o, problem);
}

void DeepPatrolAutoplay::pointer(bool down, glm::vec2 p) {
    Input& in = engine_->input();
    in.mouseMove(p);
    in.mouseButtonEvent(0, down, p);
}

// Takes one step per call, so going from up to down needs two: the first lifts the finger, the
// next presses the other button. If that button has no screen point, depthHeld_ stays 0 and a
// later call tries again.
void DeepPatrolAutoplay::depthFinger(int wanted) {
    if (wanted == depthHeld_)
        return;
    Input& in = engine_->input();
    if (depthHeld_ != 0) {
        in.fingerEvent(kDepthFinger, TouchPhase::Ended, {0.0f, 0.0f});
        depthHeld_ = 0; // put down on the other button in a later frame
        return;
    }
    std::optional<glm::vec2> p = screenPoint(wanted > 0 ? "HUD/UpButton" : "HUD/DownButton");
    if (!p)
        return;
    in.fingerEvent(kDepthFinger, TouchPhase::Began, *p);
    depthHeld_ = wanted;
}

bool DeepPatrolAutoplay::beforeFrame() {
    ++frame_;
    if (stage_ == Stage::Done)
        return false;
    Scene& scene = engine_->scene();
    GameController* gc = controller(scene);
    GameObject* sub = scene.find("PlayerPlane");
    if (!gc || !sub) {
        Log::error(std::string("autoplay: the scene has no ") + (gc ? "\"PlayerPlane\"" : "GameController") +
                   "; this autoplay plays --scene DeepPatrol");
        stage_ = Stage::Done;
        return false;
    }
    const bool ended = Constants::IsLevelCompleted || Constants::isGameOver;
    const bool layerUp = screenPoint("LevelAccomplishedLayer") || screenPoint("AppReviewLayer") || screenPoint("GameOverLayer");
    // The limit counts game time from the release of the start button, so a stuck drive still ends
    // with a result line.
    const bool tooLong = stage_ == Stage::Driving && engine_->time().time() - startedAt_ > kGiveUpSeconds;
    if ((ended && layerUp) || tooLong) {
        report();
        // This frame still runs, to deliver the releases below; the next call finds Done and stops
        // the run.
        stage_ = Stage::Done;
        if (stickHeld_)
            pointer(false, stickRest_);
        depthFinger(0);
        return true;
    }

    switch (stage_) {
    case Stage::Starting:
        // A tapFrame_ of -1 means not pressed yet. The release comes a frame after the press and
        // is sent even if the button has gone, because the same pointer must be free to take the
        // stick.
        if (tapFrame_ >= 0) {
            if (std::optional<glm::vec2> p = screenPoint("StartMissionButton"))
                pointer(false, *p);
            else
                pointer(false, {0.0f, 0.0f});
            stage_ = Stage::Driving;
            startedAt_ = engine_->time().time();
            countdownAtStart_ = -1.0f;
        } else if (frame_ > 5) {
            if (std::optional<glm::vec2> p = screenPoint("StartMissionButton")) {
                pointer(true, *p);
                tapFrame_ = frame_;
            }
        }
        break;
    case Stage::Driving: {
        // The negative value marks the countdown as unread; waiting a few frames after the tap
        // lets the mission start before it is sampled.
        if (countdownAtStart_ < 0.0f && frame_ > tapFrame_ + 3)
            countdownAtStart_ = Constants::TimeForWave;
        if (!stickHeld_) {
            std::optional<glm::vec2> knob = screenPoint("HUD/Joystick/Knob");
            if (!knob)
                break;
            // Later deflections are offsets from this point, so it is recorded once, and the press
            // gets a frame to itself before the first move.
            stickRest_ = *knob;
            pointer(true, stickRest_);
            stickHeld_ = true;
            break;
        }
        const Transform& t = sub->transform();
        const glm::vec3 p = t.position();
        constexpr size_t kCount = sizeof(kRoute) / sizeof(kRoute[0]);
        // Several points may be passed in one frame. The bound keeps the last point as the target
        // for good, so the index stays inside kRoute.
        while (waypoint_ + 1 < kCount) {
            const glm::vec3& w = kRoute[waypoint_];
            const float across = std::hypot(w.x - p.x, w.z - p.z);
            if (across > kReached || std::abs(w.y - p.y) > 3.0f)
                break;
            ++waypoint_;
        }
        const glm::vec3& target = kRoute[waypoint_];
        const glm::vec3 f = t.forward();
        const glm::vec2 stick = steer(p, std::atan2(f.x, f.z) * 57.29578f, target);
        engine_->input().mouseMove(stickRest_ + stick * kStickPixels);
        const float dy = target.y - p.y;
        // With the target at 38 and the submarine at 66, dy is -28 and the down button is held;
        // within 0.6 either way the finger lifts.
        depthFinger(dy > kDepthTolerance ? 1 : (dy < -kDepthTolerance ? -1 : 0));
        break;
    }
    case Stage::Done:
        break;
    }
    return true;
}

void DeepPatrolAutoplay::report() {
    GameController* gc = controller(engine_->scene());
    won_ = Constants::IsLevelCompleted;
    // The countdown falls, so 300 at the start and 248 now make 52 seconds. The clamp turns a
    // start that was never sampled into 0.
    const float used = std::max(0.0f, countdownAtStart_ - Constants::TimeForWave);
    const std::string counters =
        gc ? "goals " + std::to_string(gc->NoofGoalsReached) + "/" + std::to_string(gc->TargetNoOfGoals) : "";
    const std::string line = operationResultLine(kScene, won_, int(std::lround(used)), counters,
                                                 int(std::lround(Constants::playerHealth)));
    std::cout << line << std::endl;
    Log::info("autoplay: " + line + " (way-point " + std::to_string(waypoint_) + ")");
}

void registerDeepPatrolAutoplay() {
    addOperationAutoplay(kScene, [](Engine& e) { return std::make_unique<DeepPatrolAutoplay>(e); });
}

} // namespace tw
