#include "platform/app/InputBindings.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/app/AutomationTarget.h"
#include "platform/core/DataError.h"
#include "platform/core/JsonParse.h"
#include "platform/core/JsonReader.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/render/gui/UISlider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"

namespace tw {
namespace {

// Ids are laid out from kFirstFinger: hold i takes +i, the pinch +50 and +51, the look finger +60
// and slide i +70+i. The ranges must stay apart, or one gesture would move or lift another's
// finger.
constexpr int kPinchFingers = InputBindings::kFirstFinger + 50; // two ids from here
constexpr int kLookFinger = InputBindings::kFirstFinger + 60;
constexpr int kSlideFingers = InputBindings::kFirstFinger + 70; // one id per slide from here
constexpr float kStickRest = 0.05f; // stick travel below which the look finger lifts

// Reads a required list of strings. An empty list is an error, so code that uses the list may call
// front() on it.
std::vector<std::string> strings(const JsonReader& r, const nlohmann::json& object, const std::string& pointer,
                                 const char* key) {
    const nlohmann::json& list = r.required(object, pointer, key);
    const std::string at = childPointer(pointer, key);
    if (!list.is_array() || list.empty())
        r.expected(at, "a non-empty array of strings", list);
    std::vector<std::string> out;
    for (size_t i = 0; i < list.size(); ++i)
        out.push_back(r.string(list[i], childPointer(at, i)));
    return out;
}

// A missing key reads as an empty list. The result is a reference, so the empty array is static
// and outlives the call.
const nlohmann::json& array(const JsonReader& r, const nlohmann::json& doc, const char* key) {
    static const nlohmann::json empty = nlohmann::json::array();
    auto it = doc.find(key);
    if (it == doc.end())
        return empty;
    if (!it->is_array())
        r.expected(childPointer("", key), "an array", *it);
    return *it;
}

} // namespace

InputBindingSet InputBindingSet::load(const std::string& file) {
    JsonReader r(file);
    // The shared reader turns every fault (syntax, a number past the double range, deep nesting) into a
    // DataError naming the file and the place.
    const nlohmann::json doc = readJsonFile(file);
    r.object(doc, "", {"comment", "taps", "holds", "mouseTaps", "clicks", "slides", "pinch", "look", "fullscreen"});
    InputBindingSet set;
    const nlohmann::json& taps = array(r, doc, "taps");
    for (size_t i = 0; i < taps.size(); ++i) {
        const std::string p = childPointer(childPointer("", "taps"), i);
        r.object(taps[i], p, {"keys", "targets"});
        // The button -1 marks a tap bound to keys; frameEnd tests for it to choose between keys
        // and mouse button.
        set.taps.push_back({strings(r, taps[i], p, "keys"), -1, strings(r, taps[i], p, "targets")});
    }
    const nlohmann::json& mouseTaps = array(r, doc, "mouseTaps");
    for (size_t i = 0; i < mouseTaps.size(); ++i) {
        const std::string p = childPointer(childPointer("", "mouseTaps"), i);
        r.object(mouseTaps[i], p, {"button", "targets"});
        // The integer reader has a fallback value, so the key is demanded first; otherwise a
        // missing button would quietly become 1. Button 0 is out of range here because taps
        // themselves press it.
        r.required(mouseTaps[i], p, "button");
        set.taps.push_back({{}, r.integer(mouseTaps[i], p, "button", 1, 1, 2), strings(r, mouseTaps[i], p, "targets")});
    }
    const nlohmann::json& holds = array(r, doc, "holds");
    for (size_t i = 0; i < holds.size(); ++i) {
        const std::string p = childPointer(childPointer("", "holds"), i);
        r.object(holds[i], p, {"keys", "target"});
        set.holds.push_back(
            {strings(r, holds[i], p, "keys"), r.string(r.required(holds[i], p, "target"), childPointer(p, "target"))});
    }
    const nlohmann::json& clicks = array(r, doc, "clicks");
    for (size_t i = 0; i < clicks.size(); ++i) {
        const std::string p = childPointer(childPointer("", "clicks"), i);
        r.object(clicks[i], p, {"button", "targets"});
        set.clicks.push_back({r.integer(clicks[i], p, "button", 0, 0, 2), strings(r, clicks[i], p, "targets")});
    }
    const nlohmann::json& slides = array(r, doc, "slides");
    for (size_t i = 0; i < slides.size(); ++i) {
        const std::string p = childPointer(childPointer("", "slides"), i);
        r.object(slides[i], p, {"axis", "lower", "raise", "target", "pixelsPerSecond"});
        InputBindingSet::Slide slide;
        // Either key selects the keyboard form, and then both lists are required; an axis beside
        // them is refused, since runSlides would have two sources for one value.
        if (slides[i].contains("lower") || slides[i].contains("raise")) {
            if (slides[i].contains("axis"))
                r.expected(childPointer(p, "axis"), "no axis beside \"lower\" and \"raise\" keys", slides[i]["axis"]);
            slide.lower = strings(r, slides[i], p, "lower");
            slide.raise = strings(r, slides[i], p, "raise");
        } else {
            slide.axis = r.string(r.required(slides[i], p, "axis"), childPointer(p, "axis"));
        }
        slide.target = r.string(r.required(slides[i], p, "target"), childPointer(p, "target"));
        // The struct's own default is passed as the fallback, so leaving the key out keeps it. The
        // pinch and look settings below work the same way.
        slide.pixelsPerSecond = r.number(slides[i], p, "pixelsPerSecond", slide.pixelsPerSecond, 1.0f, 10000.0f);
        set.slides.push_back(std::move(slide));
    }
    if (auto it = doc.find("pinch"); it != doc.end()) {
        const std::string p = childPointer("", "pinch");
        r.object(*it, p, {"pixels", "frames"});
        set.pinchPixels = r.number(*it, p, "pixels", set.pinchPixels, 0.5f, 200.0f);
        set.pinchFrames = r.integer(*it, p, "frames", set.pinchFrames, 1, 30);
    }
    if (auto it = doc.find("look"); it != doc.end()) {
        const std::string p = childPointer("", "look");
        r.object(*it, p, {"pixelsPerSecond", "from"});
        set.lookPixelsPerSecond = r.number(*it, p, "pixelsPerSecond", set.lookPixelsPerSecond, 0.0f, 10000.0f);
        if (auto from = it->find("from"); from != it->end())
            set.lookFrom = r.vec2(*from, childPointer(p, "from"), 0.0f, 1.0f);
    }
    if (doc.contains("fullscreen"))
        set.fullscreenKeys = strings(r, doc, "", "fullscreen");
    return set;
}

// The state lists run parallel to the binding lists and are indexed together, so set_ must not
// change length after this.
InputBindings::InputBindings(Engine& engine, InputBindingSet set) : engine_(&engine), set_(std::move(set)) {
    holds_.resize(set_.holds.size());
    clicks_.resize(set_.clicks.size());
    slides_.resize(set_.slides.size());
}

// An engine has one such service: when it is already there, it is returned as it stands and the
// new set is dropped.
InputBindings& InputBindings::install(Engine& engine, InputBindingSet set) {
    if (InputBindings* existing = find(engine))
        return *existing;
    return *engine.addService(std::make_shared<InputBindings>(engine, std::move(set)));
}

InputBindings* InputBindings::find(Engine& engine) {
    return engine.service<InputBindings>();
}

bool InputBindings::anyKeyDown(const std::vector<std::string>& keys) const {
    for (const std::string& k : keys)
        if (engine_->input().keyDown(k))
            return true;
    return false;
}

bool InputBindings::anyKey(const std::vector<std::string>& keys) const {
    for (const std::string& k : keys)
        if (engine_->input().key(k))
            return true;
    return false;
}

// The order of the names is their priority: the first object that is both found and visible on
// screen wins. `point` is left untouched when none is.
bool InputBindings::findPoint(const std::vector<std::string>& targets, glm::vec2& point) const {
    for (const std::string& name : targets) {
        GameObject* o = findAutomationTarget(engine_->scene(), name, false);
        if (!o)
            continue;
        std::string problem;
        if (std::optional<glm::vec2> p = targetScreenPoint(*o, problem)) {
            point = *p;
            return true;
        }
    }
    return false;
}

// Only the topmost camera is asked, through its culling mask, so a collider on a layer it does not
// render does not count. With no camera, nothing is hit.
bool InputBindings::hitsControl(glm::vec2 point) const {
    std::vector<Camera*> cameras = Camera::allCameras(engine_->scene());
    if (cameras.empty())
        return false;
    const Camera* top = cameras.back();
    return Physics::raycast(top->screenPointToRay(point), Physics::kInfinity, top->cullingMask).has_value();
}

void InputBindings::queueTap(const std::vector<std::string>& targets) {
    queued_.push_back(targets);
}

// A tap takes two frames: pressed in one call, released in the next. tapDown_ carries it between
// them, and at most one queued tap starts per call.
void InputBindings::runTaps() {
    Input& input = engine_->input();
    if (tapDown_) {
        // The release uses the stored press point, so it lands where the press did even if the
        // object has moved; then the pointer goes back to where the player had it.
        input.mouseButtonEvent(0, false, tapPoint_);
        input.mouseMove(pointerBefore_);
        tapDown_ = false;
        return; // the next tap presses after this release was seen
    }
    // The primary button is the one stand-in finger: while the player holds it, taps wait.
    if (queued_.empty() || input.mouseButton(0))
        return;
    std::vector<std::string> targets = std::move(queued_.front());
    // The entry leaves the queue before the search, so a tap with no visible target is dropped and
    // cannot block the ones behind it.
    queued_.erase(queued_.begin());
    if (!findPoint(targets, tapPoint_)) {
        Log::debug("InputBindings: nothing to press among " + targets.front() + "...");
        return;
    }
    pointerBefore_ = input.mousePosition();
    input.mouseButtonEvent(0, true, tapPoint_);
    tapDown_ = true;
    // Tells the next frameBegin that this press came from here; without it, a click binding on
    // button 0 could take the tap for a player's click.
    ownPress_ = true;
}

// A hold follows its keys: the finger goes down when a key is held and the target is on screen,
// and lifts when no key is held. While the target cannot be found, the search repeats each frame,
// so a button that appears late is still pressed.
void InputBindings::runHolds() {
    Input& input = engine_->input();
    for (size_t i = 0; i < set_.holds.size(); ++i) {
        HoldState& h = holds_[i];
        const int id = kFirstFinger + int(i);
        const bool held = anyKey(set_.holds[i].keys);
        if (held && !h.down) {
            if (findPoint({set_.holds[i].target}, h.point)) {
                input.fingerEvent(id, TouchPhase::Began, h.point);
                h.down = true;
            }
        } else if (!held && h.down) {
            // Lifts at the stored press point and does not look the target up again, so the touch
            // ends even if the object is gone.
            input.fingerEvent(id, TouchPhase::Ended, h.point);
            h.down = false;
        }
    }
}

void InputBindings::frameBegin() {
    // What a press lands on is judged before any component reacts to it (a button may hide itself).
    const Input& input = engine_->input();
    for (size_t i = 0; i < set_.clicks.size(); ++i) {
        ClickState& c = clicks_[i];
        if (!input.mouseButtonDown(set_.clicks[i].mouseButton))
            continue;
        c.pressed = true;
        c.from = input.mousePosition();
        c.at = engine_->time().realtimeSinceStartup();
        // A press this layer made itself is a tap on a control, never a click.
        c.onControl = ownPress_ || hitsControl(c.from);
    }
    // Cleared after all click bindings have been checked, so the mark covers just one frame's
    // press.
    ownPress_ = false;
}

// A click counts only on release, when it was short, stayed within kClickPixels and did not start
// on a control. A longer or wider press is forgotten, leaving drags to whatever else reads the
// mouse.
void InputBindings::runClicks() {
    const Input& input = engine_->input();
    const double now = engine_->time().realtimeSinceStartup();
    for (size_t i = 0; i < set_.clicks.size(); ++i) {
        ClickState& c = clicks_[i];
        if (c.pressed && input.mouseButtonUp(set_.clicks[i].mouseButton)) {
            c.pressed = false;
            const bool quick = now - c.at <= double(kClickSeconds);
            const bool still = glm::length(input.mousePosition() - c.from) <= kClickPixels;
            if (quick && still && !c.onControl)
                queueTap(set_.clicks[i].targets);
        }
    }
}

// Each slide drags one finger along a slider. The slider is looked up only when the finger goes
// down; later moves use the stored point and direction.
void InputBindings::runSlides() {
    Input& input = engine_->input();
    const float height = float(engine_->screen().height);
    for (size_t i = 0; i < set_.slides.size(); ++i) {
        const InputBindingSet::Slide& slide = set_.slides[i];
        SlideState& st = slides_[i];
        const int id = kSlideFingers + int(i);
        // Keys give -1, 0 or 1: raise alone is 1, lower alone is -1, and both together cancel to
        // 0, which lifts the finger like a stick at rest.
        const float v = slide.axis.empty() ? float(anyKey(slide.raise)) - float(anyKey(slide.lower))
                                           : input.axis(slide.axis);
        if (std::abs(v) <= kStickRest) {
            if (st.down) {
                input.fingerEvent(id, TouchPhase::Ended, st.point);
                st.down = false;
            }
            continue;
        }
        if (st.down) {
            // Travel scales with deflection and unscaled time, so it works while the game's time
            // is stopped. At 300 pixels per second, half deflection and a frame of 1/60 second,
            // the finger moves 2.5 pixels.
            st.point += st.direction * v * slide.pixelsPerSecond * engine_->time().unscaledDeltaTime();
            input.fingerEvent(id, TouchPhase::Moved, st.point);
            continue;
        }
        GameObject* o = findAutomationTarget(engine_->scene(), slide.target, false);
        UISlider* slider = o ? o->getComponent<UISlider>() : nullptr;
        if (!slider || !slider->interactable || !slider->isActiveAndEnabled())
            continue; // no throttle on this screen (or not yet): the axis does what else reads it
        // The handle's centre, from GUI pixels (top-left origin) to screen pixels (bottom-left).
        const Rect h = slider->handleRect();
        // On a screen 720 pixels high, a handle with y 600 and height 40 has its centre at 620
        // from the top, which is 100 from the bottom.
        st.point = {h.x + h.width * 0.5f, height - (h.y + h.height * 0.5f)};
        // The direction points toward the slider's higher values, so a positive v raises the value
        // whichever way the slider is laid out.
        switch (slider->direction) {
        case SliderDirection::LeftToRight: st.direction = {1.0f, 0.0f}; break;
        case SliderDirection::RightToLeft: st.direction = {-1.0f, 0.0f}; break;
        case SliderDirection::BottomToTop: st.direction = {0.0f, 1.0f}; break;
        case SliderDirection::TopToBottom: st.direction = {0.0f, -1.0f}; break;
        }
        input.fingerEvent(id, TouchPhase::Began, st.point);
        st.down = true;
    }
}

// Plays a wheel movement as a two-finger gesture over several frames: one that presses,
// pinchFrames that move and one that lifts. Wheel movement during that time is not read, because
// the running gesture returns first.
void InputBindings::runPinch() {
    Input& input = engine_->input();
    const float w = float(engine_->screen().width), h = float(engine_->screen().height);
    // The fingers sit on a vertical line, mirrored about the centre: finger 0 below it, finger 1
    // above.
    auto finger = [&](int which) {
        const float side = which == 0 ? -1.0f : 1.0f;
        return pinchCentre_ + glm::vec2(0.0f, side * pinchOffset_);
    };
    if (pinchDown_) {
        if (pinchFramesLeft_ > 0) {
            pinchOffset_ += pinchSign_ * set_.pinchPixels;
            for (int f = 0; f < 2; ++f)
                input.fingerEvent(kPinchFingers + f, TouchPhase::Moved, finger(f));
            --pinchFramesLeft_;
        } else {
            for (int f = 0; f < 2; ++f)
                input.fingerEvent(kPinchFingers + f, TouchPhase::Ended, finger(f));
            pinchDown_ = false;
        }
        return;
    }
    const float clicks = input.mouseScrollDelta();
    // A pinch needs exactly two fingers on the screen.
    if (clicks == 0.0f || input.touchCount() > 0)
        return;
    // Only the sign of the wheel matters, not its amount: positive moves the fingers apart,
    // negative together.
    pinchSign_ = clicks > 0 ? 1.0f : -1.0f;
    pinchOffset_ = 0.06f * h;
    // The farthest offset when spreading. On a screen 720 pixels high with pinchPixels 4 and
    // pinchFrames 6, the fingers start 43.2 pixels from the centre and end at 67.2.
    const float spread = pinchOffset_ + set_.pinchPixels * float(set_.pinchFrames);
    // Tries the middle, then the upper, then the lower part near the right edge. On a 1280 by 720
    // screen the first centre is (1120, 360). Four points are probed, the start and the widest
    // position on both sides, so that the fingers do not press a control.
    for (float y : {0.5f, 0.75f, 0.25f}) {
        pinchCentre_ = {0.875f * w, y * h};
        bool clear = true;
        for (float d : {-spread, -pinchOffset_, pinchOffset_, spread})
            clear = clear && !hitsControl(pinchCentre_ + glm::vec2(0.0f, d));
        if (!clear)
            continue;
        for (int f = 0; f < 2; ++f)
            input.fingerEvent(kPinchFingers + f, TouchPhase::Began, finger(f));
        pinchDown_ = true;
        pinchFramesLeft_ = set_.pinchFrames;
        return;
    }
    Log::debug("InputBindings: no free place on the screen for the wheel's pinch");
}

// Turns the look stick into a one-finger drag that starts at lookFrom, a fraction of the screen
// size. The frame that presses does not move the finger; movement starts with the next one.
void InputBindings::runLook() {
    Input& input = engine_->input();
    const glm::vec2 stick{input.deviceAxis("LookX"), input.deviceAxis("LookY")};
    const bool moving = std::abs(stick.x) > kStickRest || std::abs(stick.y) > kStickRest;
    const glm::vec2 screen{float(engine_->screen().width), float(engine_->screen().height)};
    if (moving && !lookDown_) {
        lookPoint_ = set_.lookFrom * screen;
        input.fingerEvent(kLookFinger, TouchPhase::Began, lookPoint_);
        lookDown_ = true;
    } else if (moving) {
        lookPoint_ += stick * set_.lookPixelsPerSecond * engine_->time().unscaledDeltaTime();
        // Back to the start point before the finger would leave its area; the drag goes on from there.
        if (glm::length(lookPoint_ - set_.lookFrom * screen) > 0.2f * screen.y) {
            input.fingerEvent(kLookFinger, TouchPhase::Ended, lookPoint_);
            lookDown_ = false;
        } else {
            input.fingerEvent(kLookFinger, TouchPhase::Moved, lookPoint_);
        }
    } else if (lookDown_) {
        input.fingerEvent(kLookFinger, TouchPhase::Ended, lookPoint_);
        lookDown_ = false;
    }
}

// The order matters: key taps and clicks fill the queue before runTaps, so a tap can press in the
// same frame. `derived` must live to the end of the function, to cover every event the steps below
// send.
void InputBindings::frameEnd() {
    // The presses made here follow from the keys, buttons and wheel: a recording keeps only those.
    Input::Derived derived(engine_->input());
    const Input& input = engine_->input();
    for (const InputBindingSet::Tap& t : set_.taps) {
        const bool pressed = t.mouseButton >= 0 ? input.mouseButtonDown(t.mouseButton) : anyKeyDown(t.keys);
        if (pressed)
            queueTap(t.targets);
    }
    if (anyKeyDown(set_.fullscreenKeys))
        engine_->screen().fullscreen = !engine_->screen().fullscreen;
    runClicks();
    runTaps();
    runHolds();
    runSlides();
    runPinch();
    runLook();
}

// Only the waiting taps go. The states of pressed fingers and of a tap in progress stay, because
// later frameEnd calls need them to send the matching releases.
void InputBindings::sceneUnloading() {
    // Presses aimed at the old scene's objects are not made in the new one; fingers already down lift there.
    queued_.clear();
}

} // namespace tw
