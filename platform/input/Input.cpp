/*
 * Collects raw input events and turns them into a stable view for each frame. Drivers push events
 * between frames; presses, releases and wheel clicks wait in pending fields until beginFrame()
 * publishes them, while held buttons and keys, mouse position, tilt and device axes change at
 * once. The primary mouse button also feeds the finger path, so touch code works with a mouse.
 * When a tap is set, a pushed event reaches it before it changes any state.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace tw {

const Touch& Input::touch(int index) const {
    static const Touch none{};
    // A bad index gives a default Touch, whose phase is Began, so callers must check touchCount()
    // rather than the phase.
    if (index < 0 || index >= int(touches_.size()))
        return none;
    return touches_[size_t(index)];
}

float Input::axis(std::string_view name) const {
    float v = 0.0f;
    if (name == "Horizontal") {
        if (key("a") || key("left"))
            v -= 1.0f;
        if (key("d") || key("right"))
            v += 1.0f;
    } else if (name == "Vertical") {
        if (key("s") || key("down"))
            v -= 1.0f;
        if (key("w") || key("up"))
            v += 1.0f;
    }
    // Opposite keys cancel out, and the stick is added before clamping: "d" with a stick at 0.5
    // makes 1.5, returned as 1, while "a" with the same stick gives -0.5.
    return std::clamp(v + deviceAxis(name), -1.0f, 1.0f);
}

float Input::deviceAxis(std::string_view name) const {
    for (const auto& [n, v] : deviceAxes_)
        if (n == name)
            return v;
    return 0.0f;
}

void Input::setDeviceAxis(std::string_view name, float value) {
    // Clamped before the comparison, so going from 1.0 to 1.3 is no change and the tap is not
    // called. An axis never reported counts as 0, so a first value of 0 is not tapped either.
    value = std::clamp(value, -1.0f, 1.0f);
    if (tap_ && value != deviceAxis(name)) {
        InputEvent e;
        e.kind = InputEvent::Kind::Axis;
        e.key = name;
        e.value = value;
        emit(e);
    }
    for (auto& [n, v] : deviceAxes_)
        if (n == name) {
            v = value;
            return;
        }
    deviceAxes_.emplace_back(std::string(name), value);
}

Input::Finger* Input::finger(int id) {
    // Skips fingers whose end has been reported but which beginFrame() has not yet erased, so the
    // same id can start a new touch in the meantime.
    for (auto& f : fingers_)
        if (f.id == id && f.alive)
            return &f;
    return nullptr;
}

void Input::fingerDown(int id, glm::vec2 p) {
    if (Finger* f = finger(id)) {
        // A second "down" for a finger we think is down: treat it as a move.
        f->position = p;
        return;
    }
    // Both positions start at the press point. The entry becomes visible as a Touch at the next
    // beginFrame().
    Finger f{id, p, p};
    f.downThisFrame = true;
    fingers_.push_back(f);
}

void Input::fingerMove(int id, glm::vec2 p) {
    if (Finger* f = finger(id))
        f->position = p;
}

void Input::fingerUp(int id, glm::vec2 p, bool cancelled) {
    if (Finger* f = finger(id)) {
        f->position = p;
        // Only marks the finger; it stays alive until beginFrame() has reported its end.
        f->upThisFrame = true;
        f->cancelled = cancelled;
    }
}

void Input::emit(InputEvent& e) {
    // An event pushed after the third beginFrame() carries frame 3 and shows up in the fourth.
    // Callers check tap_ first, since calling an empty std::function throws.
    e.frame = framesBegun_;
    e.derived = derivedDepth_ > 0;
    tap_(e);
}

void Input::scrollEvent(float clicks) {
    if (tap_ && clicks != 0.0f) {
        InputEvent e;
        e.kind = InputEvent::Kind::Wheel;
        e.clicks = clicks;
        emit(e);
    }
    // Adds up, so several wheel events between two frames arrive as one total.
    pendingScroll_ += clicks;
}

void Input::mouseMove(glm::vec2 position) {
    if (tap_) {
        InputEvent e;
        e.kind = InputEvent::Kind::MouseMove;
        e.position = position;
        emit(e);
    }
    mouse_ = position;
    if (held_[0])
        fingerMove(kMouseFingerId, position);
}

void Input::mouseButtonEvent(int button, bool pressed, glm::vec2 position, bool standInTouch) {
    if (tap_) {
        InputEvent e;
        e.kind = InputEvent::Kind::MouseButton;
        e.position = position;
        e.id = button;
        e.pressed = pressed;
        e.standInTouch = standInTouch;
        emit(e);
    }
    mouse_ = position;
    // Checked after the tap, so a recording also sees buttons that have no state here. Without
    // this the arrays below would be indexed out of range.
    if (button < 0 || button > 2)
        return;
    if (pressed) {
        held_[button] = true;
        pendingDown_[button] = true;
    } else {
        // A release without a known press is dropped, so no button-up appears without its
        // button-down.
        if (!held_[button])
            return;
        held_[button] = false;
        // The pending press stays set, so a click that falls entirely between two frames shows as
        // both down and up in the next one.
        pendingUp_[button] = true;
    }
    if (button == 0 && standInTouch) {
        if (pressed)
            fingerDown(kMouseFingerId, position);
        else
            fingerUp(kMouseFingerId, position, false);
    }
}

void Input::fingerEvent(int fingerId, TouchPhase phase, glm::vec2 position) {
    if (tap_) {
        InputEvent e;
        e.kind = InputEvent::Kind::Finger;
        e.position = position;
        e.id = fingerId;
        e.phase = phase;
        emit(e);
    }
    switch (phase) {
    case TouchPhase::Began: fingerDown(fingerId, position); break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary: fingerMove(fingerId, position); break;
    case TouchPhase::Ended: fingerUp(fingerId, position, false); break;
    case TouchPhase::Cancelled: fingerUp(fingerId, position, true); break;
    }
}

void Input::keyEvent(std::string_view name, bool pressed) {
    if (tap_) {
        InputEvent e;
        e.kind = InputEvent::Kind::Key;
        e.key = name;
        e.pressed = pressed;
        emit(e);
    }
    std::string k(name);
    if (pressed) {
        // Key repeat sends further presses for a held key; insert() then reports nothing new and
        // no second key-down is queued. The tap still receives each repeat.
        if (keysHeld_.insert(k).second)
            pendingKeyDown_.insert(k);
    } else if (keysHeld_.erase(k)) {
        pendingKeyUp_.insert(k);
    }
}

void Input::setAcceleration(glm::vec3 g) {
    if (tap_ && g != tilt_) {
        InputEvent e;
        e.kind = InputEvent::Kind::Tilt;
        e.tilt = g;
        emit(e);
    }
    tilt_ = g;
}

void Input::releaseAll() {
    for (int b = 0; b < 3; ++b)
        if (held_[b])
            mouseButtonEvent(b, false, mouse_);
    for (auto& f : fingers_)
        if (f.alive && !f.upThisFrame) {
            f.upThisFrame = true;
            f.cancelled = true;
        }
    // Copied first because keyEvent() erases from keysHeld_, which would invalidate an iterator
    // over it.
    std::vector<std::string> held(keysHeld_.begin(), keysHeld_.end());
    for (auto& k : held)
        keyEvent(k, false);
}

void Input::beginFrame(float dt) {
    ++framesBegun_;
    for (int b = 0; b < 3; ++b) {
        down_[b] = pendingDown_[b];
        up_[b] = pendingUp_[b];
        pendingDown_[b] = pendingUp_[b] = false;
    }
    scroll_ = pendingScroll_;
    pendingScroll_ = 0.0f;
    // The swap publishes the waiting keys, and the clear afterwards throws away last frame's.
    // Clearing first would lose the new presses.
    keysDown_.swap(pendingKeyDown_);
    keysUp_.swap(pendingKeyUp_);
    pendingKeyDown_.clear();
    pendingKeyUp_.clear();

    // Fingers that ended last frame are gone now.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.alive; }),
                   fingers_.end());

    touches_.clear();
    for (auto& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        f.sinceChange += dt;
        // Tested before upThisFrame so a quick tap takes two frames: Began in this one, then Ended
        // in the next, as the release mark is left set.
        if (f.downThisFrame) {
            t.phase = TouchPhase::Began;
            t.deltaPosition = glm::vec2(0.0f);
            f.downThisFrame = false;
            // Pressed and released within one frame: report the press now, the release next frame.
        } else if (f.upThisFrame) {
            t.phase = f.cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
            t.deltaPosition = f.position - f.lastFramePosition;
            // The end is still reported below; the entry is erased at the start of the next frame.
            f.alive = false;
        } else if (f.position != f.lastFramePosition) {
            t.phase = TouchPhase::Moved;
            t.deltaPosition = f.position - f.lastFramePosition;
        } else {
            t.phase = TouchPhase::Stationary;
        }
        // Read before the reset: with frames of 0.02 s, two still frames followed by a move report
        // 0.02, 0.04 and 0.06, and then the count restarts.
        t.deltaTime = f.sinceChange;
        if (t.phase != TouchPhase::Stationary)
            f.sinceChange = 0.0f;
        // Also done for Began, so movement made before the first report does not turn up as a
        // delta one frame later.
        f.lastFramePosition = f.position;
        touches_.push_back(t);
    }
}

} // namespace tw
