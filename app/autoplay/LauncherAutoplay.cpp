/*
 * Plays a launcher mission from its objective layer to its result line, one beforeFrame call per
 * frame. A small state machine taps the start button, runs prepare() until it is done, taps the
 * zoom control until the zoomed view is on, then leaves the frames to the derived class's fight().
 * A fight can pick with nearestTarget, foresee with predict, turn with aimAt and fire with
 * holdFire. The stage hands its taps, drags and fire to input_ before input_.beforeFrame() is
 * called for that frame.
 */
#include "app/autoplay/LauncherAutoplay.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/OperationAutoplay.h"
#include "controls/SmoothRotationScript.h"
#include "core/Constants.h"
#include "core/GameController.h"
#include "platform/app/AutomationTarget.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "vehicles/PathWay.h"
#include "wildlife/Way_Points.h"

namespace tw {

namespace {

constexpr float kStepSeconds = 1.0f / 60.0f; // the prediction steps the follower at the headless frame
constexpr float kEdge = 50.0f;               // pixels the aim finger keeps from the ends of its strip

float degrees(float radians) { return radians * 57.29578f; }

GameController* controller(Scene& scene) {
    GameObject* o = scene.find("GameController");
    return o ? o->getComponent<GameController>() : nullptr;
}

GameObject* frontView(Scene& scene) {
    return scene.find("FrontViewCamera");
}

} // namespace

LauncherAutoplay::LauncherAutoplay(Engine& engine, std::string scene)
    : input_(engine), engine_(&engine), scene_(std::move(scene)) {}

double LauncherAutoplay::now() const { return engine_->time().realtimeSinceStartup(); }

bool LauncherAutoplay::shown(const std::string& path) const {
    return findAutomationTarget(engine_->scene(), path) != nullptr;
}

// True only when input_ took the tap, so a caller can repeat the call each frame until it
// succeeds; while another tap is under way it gives false.
bool LauncherAutoplay::tapObject(const std::string& name) {
    GameObject* o = findAutomationTarget(engine_->scene(), name);
    if (!o || input_.tapping())
        return false;
    std::string problem;
    std::optional<glm::vec2> p = targetScreenPoint(*o, problem);
    return p && input_.tap(*p);
}

// A missing button, or one without a screen point, gives nullopt just as on == false does, so the
// finger does not rest on an old point.
void LauncherAutoplay::holdFire(bool on) {
    GameObject* button = on ? findAutomationTarget(engine_->scene(), "HUD/FireButton") : nullptr;
    std::string problem;
    std::optional<glm::vec2> p = button ? targetScreenPoint(*button, problem) : std::nullopt;
    input_.fire(p);
}

// The shape's centre is in the collider's own space, so it goes through that collider's transform,
// which may be a child's.
glm::vec3 LauncherAutoplay::targetCentre(const GameObject& target) {
    const Collider* c = target.getComponentInChildren<Collider>();
    return c ? c->transform().transformPoint(c->shapeDesc().center) : target.transform().position();
}

glm::vec3 LauncherAutoplay::viewPosition() const {
    GameObject* view = frontView(engine_->scene());
    return view ? view->transform().position() : glm::vec3(0.0f);
}

GameObject* LauncherAutoplay::nearestTarget(std::span<const char* const> names,
                                            const std::map<const GameObject*, double>& restUntil,
                                            const std::function<bool(const GameObject&)>& accept) {
    GameObject* best = nullptr;
    float bestDistance = 0.0f;
    for (const char* name : names) {
        GameObject* o = engine().scene().find(name);
        if (!o || o->destroyPending())
            continue;
        auto it = restUntil.find(o);
        if (it != restUntil.end() && it->second > now())
            continue;
        if (accept && !accept(*o))
            continue;
        const float d = glm::distance(o->transform().position(), viewPosition());
        if (!best || d < bestDistance) {
            best = o;
            bestDistance = d;
        }
    }
    return best;
}

// Each call asks for the whole remaining turn as a drag in pixels; the error is measured before
// that drag. Without a front view or its rotation script it returns 180, too far off for a caller
// that fires only within a small angle.
float LauncherAutoplay::aimAt(const glm::vec3& point, const glm::vec3& check) {
    GameObject* view = frontView(engine_->scene());
    auto* turn = view ? view->getComponent<SmoothRotationScript>() : nullptr;
    if (!turn)
        return 180.0f;
    Transform& t = view->transform();
    const glm::vec3 to = point - t.position();
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    const float error =
        degrees(std::acos(std::clamp(glm::dot(glm::normalize(check - t.position()), t.forward()), -1.0f, 1.0f)));

    // The view's angles are local to the post or boat: yaw = -smoothed x, pitch down = -smoothed y.
    const glm::quat parent = t.parent() ? t.parent()->rotation() : glm::quat(1, 0, 0, 0);
    const glm::vec3 d = glm::normalize(glm::inverse(parent) * to);
    const float yaw = degrees(std::atan2(d.x, d.z));
    const float down = degrees(std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)));
    const float s = Constants::isGameZoom ? turn->speed_zoomed : turn->speed;
    // Whole turns of yaw are the same aim: take the nearest.
    float wantX = -yaw;
    // With yaw 170 wantX starts at -170; from rotx 175 that is 345 degrees away, so it becomes 190
    // and the turn is 15.
    while (wantX - turn->rotx > 180.0f)
        wantX -= 360.0f;
    while (wantX - turn->rotx < -180.0f)
        wantX += 360.0f;
    // s is degrees per pixel. The wanted pitch is -down, so pitchTarget() at -10 with down at 30
    // leaves (-10 + 30) / s = 20 / s pixels.
    glm::vec2 drag((turn->rotx - wantX) / s, (turn->pitchTarget() + down) / s);

    const ScreenInfo& screen = engine_->screen();
    const float left = float(screen.width) * 0.25f + kEdge, right = float(screen.width) * 0.75f - kEdge;
    drag = glm::clamp(drag, glm::vec2(-AutoplayInput::kMaxDragPixels), glm::vec2(AutoplayInput::kMaxDragPixels));
    // On a screen 1280 wide the strip runs from 370 to 910: from 900 a drag of 30 would pass its
    // end, so this frame lifts the finger and makes no drag.
    if (fingerDown_ && (finger_.x + drag.x < left || finger_.x + drag.x > right || finger_.y + drag.y < kEdge ||
                        finger_.y + drag.y > float(screen.height) - kEdge)) {
        input_.releaseAim(); // lift and start again from the middle of the strip next frame
        fingerDown_ = false;
        return error;
    }
    const glm::vec2 moved = input_.drag(drag);
    // A new drag starts finger_ at 480, 360 on a 1280 by 720 screen; later calls add what input_
    // reports as moved, not what was asked.
    if (!fingerDown_) {
        finger_ = {float(screen.width) * 0.375f, float(screen.height) * 0.5f};
        fingerDown_ = true;
    } else {
        finger_ += moved;
    }
    return error;
}

// Walks copies of the position and heading along the path, leaving the follower untouched. One
// that is disabled, not following or without nodes is taken to stay put.
glm::vec3 LauncherAutoplay::predict(const Way_Points& follower, float seconds) {
    const Transform& t = follower.transform();
    glm::vec3 pos = t.position();
    glm::quat rot = t.rotation();
    PathWay* path = follower.path.get();
    if (!path || path->nodes.empty() || !follower.follow || !follower.enabled())
        return pos;
    const int count = int(path->nodes.size());
    int index = std::clamp(follower.currentNodeIndex, 0, count - 1);
    for (float done = 0.0f; done < seconds; done += kStepSeconds) {
        GameObject* node = path->nodes[size_t(index)].get();
        if (!node)
            break;
        const glm::vec3 to = node->transform().position() - pos;
        if (glm::dot(to, to) > 0.0f)
            rot = glm::slerp(rot, lookRotation(to), clamp01(follower.turnSpeed * kStepSeconds));
        // The move per step is capped at 1 unit: speed 30 gives 0.5, and from 60 up it stays at 1.
        pos += rot * glm::vec3(0, 0, 1) * clamp01(follower.speed * kStepSeconds);
        if (glm::distance(pos, node->transform().position()) < Way_Points::kNodeReachedDistance && index + 1 < count)
            ++index;
        // On a circular path the last index gives way to 0 in the same step; on an open one the
        // index stays on the last node.
        if (path->isCircular && index + 1 == count)
            index = 0;
    }
    return pos;
}

std::string LauncherAutoplay::counters(const GameController& gc) const {
    return "objects " + std::to_string(gc.NoofObjectsDestroyed) + "/" + std::to_string(gc.TargetNoOfObjectsDestroy);
}

bool LauncherAutoplay::beforeFrame() {
    ++frame_;
    if (stage_ == Stage::Done)
        return false;
    GameController* gc = controller(engine_->scene());
    // Without a controller the run ends with no result line and won_ still false, so exitCode()
    // gives 1.
    if (!gc) {
        Log::error("autoplay: scene \"" + engine_->scenes().activeSceneName() + "\" has no GameController");
        stage_ = Stage::Done;
        return false;
    }
    const bool ended = Constants::IsLevelCompleted || Constants::isGameOver;
    // The flags alone do not end the run: it waits until a result layer shows. This frame still
    // lifts both fingers and returns true; the next call returns false.
    if (ended && (shown("LevelAccomplishedLayer") || shown("AppReviewLayer") || shown("GameOverLayer"))) {
        report();
        stage_ = Stage::Done;
        input_.fire(std::nullopt);
        input_.releaseAim();
        input_.beforeFrame();
        return true;
    }
    switch (stage_) {
    case Stage::Starting:
        if (frame_ > 5 && shown("StartMissionButton") && tapObject("StartMissionButton")) {
            stage_ = Stage::Zooming;
            stageFrame_ = frame_;
        }
        break;
    case Stage::Zooming:
        // prepare() is called each frame until it returns true, and stageFrame_ moves along with
        // it, so the zoom delay counts from its last call.
        if (!prepared_) {
            prepared_ = prepare();
            stageFrame_ = frame_;
        } else if (Constants::isGameZoom) {
            stage_ = Stage::Fighting;
        } else if (frame_ > stageFrame_ + 10 && (frame_ - stageFrame_) % 30 == 11) {
            // Tries fall 11, 41, 71 and so on frames after stageFrame_, until isGameZoom is set.
            tapObject("ZoomButton");
        }
        break;
    case Stage::Fighting:
        if (shown("StartMissionButton")) { // the objective layer came back: carry on
            input_.fire(std::nullopt);
            tapObject("StartMissionButton");
        } else {
            fight();
        }
        break;
    case Stage::Done:
        break;
    }
    input_.beforeFrame();
    return true;
}

void LauncherAutoplay::report() {
    GameController* gc = controller(engine_->scene());
    won_ = Constants::IsLevelCompleted;
    const int used = !gc ? 0 : won_ ? gc->secondsUsedAtWin() : gc->secondsUsed();
    const std::string line = operationResultLine(scene_, won_, used, gc ? counters(*gc) : std::string(),
                                                 int(std::lround(Constants::playerHealth)));
    std::cout << line << std::endl;
    Log::info("autoplay: " + line);
}

} // namespace tw
