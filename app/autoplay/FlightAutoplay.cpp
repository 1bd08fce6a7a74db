/*
 * Flies an operation from a Plan, one stage per step: tap the start button, set the throttle, set
 * the height if the plan has one, then steer until the game ends. Taps go through input_, whose
 * beforeFrame() runs after the stage has made its choice, while tilts go straight to the engine's
 * Input as an acceleration. Steering has to allow for the game's smoothing of the tilt, which
 * keeps the craft turning after the device is level, so bankTilt() and steer() predict that
 * remainder with framesToRelease().
 */
#include "app/autoplay/FlightAutoplay.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

#include "app/OperationAutoplay.h"
#include "core/Constants.h"
#include "core/GameController.h"
#include "platform/app/AutomationTarget.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/input/Input.h"
#include "platform/render/gui/UISlider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "vehicles/FlightScript.h"

namespace tw {

namespace {

constexpr float kTurnTilt = 0.35f;     // g: well past the turn threshold, so the turn starts soon
constexpr float kPitchTilt = 0.2f;     // g
constexpr float kHeadingSlack = 2.0f;  // degrees of heading error left alone
constexpr float kPitchSlack = 1.5f;    // degrees
constexpr float kClimbGain = 0.6f;     // degrees of pitch per unit of height error
constexpr float kMaxClimb = 14.0f;     // degrees
constexpr float kSliderTolerance = 0.03f; // of the slider's range: close enough

GameController* controller(Scene& scene) {
    GameObject* o = scene.find("GameController");
    return o ? o->getComponent<GameController>() : nullptr;
}

// The result lies in -180 up to but not including 180: 190 becomes -170, and -190 becomes 170. The
// extra 360 is needed because fmod keeps the sign of its first argument.
float wrap180(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    if (a < 0.0f)
        a += 360.0f;
    return a - 180.0f;
}

// Frames the filtered tilt `filtered` takes to fall back inside `threshold` once the device is held
// level: the steps it still owes.
float framesToRelease(float filtered, float threshold, float frameTime) {
    const float a = std::abs(filtered);
    if (a <= threshold)
        return 0.0f;
    // Held level, the filtered tilt is multiplied by keep each frame, so the answer is the n where
    // a * keep^n reaches the threshold: from 0.4 to 0.1 at a keep of 0.5 takes 2 frames. A keep of
    // 0 means it drops at once, and its logarithm must not be taken.
    const float keep = 1.0f - clamp01(frameTime / FlightScript::smooth);
    if (keep <= 0.0f)
        return 0.0f;
    return std::ceil(std::log(threshold / a) / std::log(keep));
}

} // namespace

FlightAutoplay::FlightAutoplay(Engine& engine, Plan plan) : engine_(&engine), plan_(std::move(plan)), input_(engine) {}

bool FlightAutoplay::shown(const std::string& name) const {
    return findAutomationTarget(engine_->scene(), name) != nullptr;
}

// True only when the tap was accepted; a tap still under way or a missing screen point gives
// false, and the caller tries again on a later frame.
bool FlightAutoplay::tapObject(const std::string& name) {
    GameObject* o = findAutomationTarget(engine_->scene(), name);
    if (!o || input_.tapping())
        return false;
    std::string problem;
    std::optional<glm::vec2> p = targetScreenPoint(*o, problem);
    return p && input_.tap(*p);
}

// True only once the slider reads close enough to the value, never on the frame of the tap, so
// callers repeat the call until it has taken effect. The wanted value must lie within the slider's
// range, give or take the tolerance, or the stage will not advance.
bool FlightAutoplay::tapSlider(const std::string& path, float value) {
    GameObject* o = findAutomationTarget(engine_->scene(), path);
    UISlider* slider = o ? o->getComponent<UISlider>() : nullptr;
    if (!slider)
        return false;
    // The lower bound keeps the division below away from zero when the slider's limits coincide.
    const float range = std::max(slider->maxValue - slider->minValue, 1e-3f);
    if (std::abs(slider->value - value) <= kSliderTolerance * range)
        return true;
    if (input_.tapping())
        return false;
    // The point of the track that gives `value`, in screen pixels (origin bottom-left).
    const Rect r = slider->screenRect();
    const float t = std::clamp((value - slider->minValue) / range, 0.0f, 1.0f);
    // The rect's y grows downward and larger values sit higher. With a track from 500 to 700 on a
    // screen 720 high, t = 0.7 gives 560 from the top, which the tap passes on as 160 from the
    // bottom.
    glm::vec2 gui{r.x + r.width * 0.5f, r.yMax() - t * r.height};
    input_.tap({gui.x, float(engine_->screen().height) - gui.y});
    return false;
}

float FlightAutoplay::bankTilt(float headingError, float filteredX, float frameTime) {
    // Divided by the sensitivity to compare with the filtered tilt, which is taken before that
    // scaling.
    const float turnThreshold = FlightScript::kTurnThreshold / FlightScript::sensitivityH;
    // Turning the right way already: hold the tilt until what the filter still owes covers the error.
    if (filteredX != 0.0f && (filteredX > 0.0f) == (headingError > 0.0f)) {
        // Each owed frame counts as one degree of turn: with 12 frames owed, an error of 12.4
        // levels the device now, while 13 keeps it tilted.
        const float owed = framesToRelease(filteredX, turnThreshold, frameTime);
        if (std::abs(headingError) <= owed + 0.5f)
            return 0.0f;
    }
    if (std::abs(headingError) <= kHeadingSlack)
        return 0.0f;
    return headingError > 0.0f ? kTurnTilt : -kTurnTilt;
}

void FlightAutoplay::steer(FlightScript& flight) {
    Input& in = engine_->input();
    GameObject* goal = plan_.nextGoal ? plan_.nextGoal(engine_->scene()) : nullptr;
    GameObject* craft = flight.PlaneObject.get();
    // With nothing to fly to, the device is held level, so the last tilt does not go on turning
    // the craft.
    if (!goal || !craft) {
        in.setAcceleration({0.0f, 0.0f, -1.0f});
        return;
    }
    const float dt = engine_->time().deltaTime();
    const glm::vec3 at = craft->transform().position();
    const glm::vec3 to = goal->transform().position() - at;
    const float want = std::atan2(to.x, to.z) * kRadToDeg;
    const float x = bankTilt(wrap180(want - flight.HorizontalRotation), flight.filteredTilt().x, dt);

    float y = 0.0f;
    if (plan_.holdAltitude) {
        // Positive pitch is nose down. Aim the nose at a climb that closes the height error.
        const float desired = -std::clamp(to.y * kClimbGain, -kMaxClimb, kMaxClimb);
        // The same early release as in bankTilt(), for pitch. A goal 10 units higher asks for -6
        // degrees; from level flight the nose is pulled up until the frames still owed cover the
        // remaining 6.
        const float pitchThreshold = FlightScript::kPitchDeadZone / FlightScript::sensitivityV;
        const float owed = framesToRelease(flight.filteredTilt().y, pitchThreshold, dt);
        const float yf = flight.filteredTilt().y;
        if (flight.vertical > desired + kPitchSlack && !(yf < 0.0f && flight.vertical - owed <= desired))
            y = -kPitchTilt;
        else if (flight.vertical < desired - kPitchSlack && !(yf > 0.0f && flight.vertical + owed >= desired))
            y = kPitchTilt;
    }
    // Keeps the vector at length 1, as gravity on a device at rest: tilts of 0.35 and 0.2 leave
    // about -0.92 for z.
    in.setAcceleration({x, y, -std::sqrt(std::max(0.0f, 1.0f - x * x - y * y))});
}

void FlightAutoplay::report(const GameController& gc) {
    const int used = secondsUsed_ >= 0 ? secondsUsed_ : gc.secondsUsed();
    const std::string counters =
        plan_.counterName + " " + std::to_string(gc.NoofGoalsReached) + "/" + std::to_string(gc.TargetNoOfGoals);
    std::cout << operationResultLine(plan_.scene, won_, used, counters, int(std::lround(Constants::playerHealth)))
              << std::endl;
}

bool FlightAutoplay::beforeFrame() {
    ++frame_;
    if (stage_ == Stage::Done)
        return false;
    Scene& scene = engine_->scene();
    GameController* gc = controller(scene);
    if (!gc) {
        Log::error("autoplay: scene \"" + engine_->scenes().activeSceneName() + "\" has no GameController");
        stage_ = Stage::Done;
        return false;
    }
    const bool ended = Constants::IsLevelCompleted || Constants::isGameOver;
    // Noted on the first frame with a result, since the end layer may appear later and the wait
    // must not count.
    if (ended && secondsUsed_ < 0)
        secondsUsed_ = gc->secondsUsed();
    if (ended && (shown("LevelAccomplishedLayer") || shown("AppReviewLayer") || shown("GameOverLayer"))) {
        won_ = Constants::IsLevelCompleted && !Constants::isGameOver;
        report(*gc);
        stage_ = Stage::Done;
        engine_->input().setAcceleration({0.0f, 0.0f, -1.0f});
        input_.beforeFrame();
        return true;
    }

    FlightScript* flight = scene.findObjectOfType<FlightScript>();
    switch (stage_) {
    case Stage::Starting:
        if (frame_ > 5 && shown("StartMissionButton") && tapObject("StartMissionButton")) {
            stage_ = Stage::Throttle;
            stageFrame_ = frame_;
        }
        break;
    case Stage::Throttle:
        // Height is entered only when the plan has one, which is what allows the plain dereference
        // in that stage.
        if (frame_ > stageFrame_ + 3 && tapSlider("HUD/Throttle", plan_.throttle))
            stage_ = plan_.height ? Stage::Height : Stage::Flying;
        break;
    case Stage::Height:
        if (tapSlider("HUD/HeightSlider", *plan_.height))
            stage_ = Stage::Flying;
        break;
    case Stage::Flying:
        if (shown("StartMissionButton")) // the help layer came up: carry on
            tapObject("StartMissionButton");
        else if (flight && flight->flying())
            steer(*flight);
        break;
    case Stage::Done:
        break;
    }
    input_.beforeFrame();
    return true;
}

} // namespace tw
