/*
 * Turns the autoplay's wishes into engine input events. The setters only record what is wanted;
 * beforeFrame() compares that with what is already down and sends the press, move or release that
 * closes the gap. Taps and holds share the primary pointer, while fire and aim each have a finger
 * of their own, so they can overlap with it.
 */
#include "app/AutoplayInput.h"

#include <algorithm>

#include "platform/scene/Engine.h"

namespace tw {

namespace {
constexpr int kFirstTouchFinger = 1; // a touch device's first finger, as the windowed driver numbers them
constexpr float kMargin = 40.0f;     // pixels the aim finger keeps from the edges of its area
} // namespace

bool AutoplayInput::tap(glm::vec2 p) {
    if (tapPhase_ != 0)
        return false;
    tapPhase_ = 1;
    tapAt_ = p;
    return true;
}

void AutoplayInput::hold(std::optional<glm::vec2> p) {
    holdWanted_ = p.has_value();
    if (p)
        holdAt_ = *p;
}

void AutoplayInput::fire(std::optional<glm::vec2> p) {
    fireWanted_ = p.has_value();
    if (p)
        fireAt_ = *p;
}

glm::vec2 AutoplayInput::drag(glm::vec2 delta) {
    // Each axis is clamped on its own, so (100, -10) becomes (60, -10) and the direction can
    // change.
    delta = glm::clamp(delta, glm::vec2(-kMaxDragPixels), glm::vec2(kMaxDragPixels));
    if (!aimDown_) {
        aimAction_ = AimAction::Down;
        aimAt_ = home();
        aimCounts_ = false;
        return glm::vec2(0.0f);
    }
    glm::vec2 next = aimAt_ + delta;
    // On a screen 1000 pixels wide the finger starts at x = 375 and must stay below 710. Five
    // drags of 60 reach 675; the sixth would reach 735, so it lifts instead, and the next drag
    // puts the finger down at home() again.
    if (!inside(next)) {
        aimAction_ = AimAction::Up;
        aimCounts_ = false;
        return glm::vec2(0.0f);
    }
    aimAction_ = AimAction::Move;
    aimAt_ = next;
    aimCounts_ = true;
    return delta;
}

void AutoplayInput::releaseAim() {
    // A press still queued is dropped here, so no release is sent for a finger that never went
    // down.
    aimAction_ = aimDown_ ? AimAction::Up : AimAction::None;
    aimCounts_ = false;
}

glm::vec2 AutoplayInput::home() const {
    const ScreenInfo& s = engine_->screen();
    return {float(s.width) * 0.375f, float(s.height) * 0.5f};
}

bool AutoplayInput::inside(glm::vec2 p) const {
    const ScreenInfo& s = engine_->screen();
    // The look reads fingers on the left three quarters of the screen.
    return p.x > kMargin && p.x < float(s.width) * 0.75f - kMargin && p.y > kMargin && p.y < float(s.height) - kMargin;
}

void AutoplayInput::pointer(bool down, glm::vec2 p) {
    Input& input = engine_->input();
    const bool touch = input.touchPlatform();
    input.mouseMove(p);
    if (touch)
        input.fingerEvent(kFirstTouchFinger, down ? TouchPhase::Began : TouchPhase::Ended, p);
    input.mouseButtonEvent(0, down, p, !touch);
}

void AutoplayInput::beforeFrame() {
    Input& input = engine_->input();
    // The else-if keeps press and release in separate frames.
    if (tapPhase_ == 1) {
        pointer(true, tapAt_);
        tapPhase_ = 2;
    } else if (tapPhase_ == 2) {
        pointer(false, tapAt_);
        tapPhase_ = 0;
    }

    // Runs after the tap step, so a waiting hold can press in the same frame that releases the
    // tap.
    if (tapPhase_ == 0 && holdWanted_ && !holdDown_) {
        pointer(true, holdAt_);
        holdDown_ = true;
        holdShown_ = holdAt_;
    } else if (holdWanted_ && holdDown_ && holdAt_ != holdShown_) {
        input.mouseMove(holdAt_);
        if (input.touchPlatform())
            input.fingerEvent(kFirstTouchFinger, TouchPhase::Moved, holdAt_);
        holdShown_ = holdAt_;
    } else if (!holdWanted_ && holdDown_) {
        // Lifts at the last position sent, since holdAt_ may have changed without being emitted.
        pointer(false, holdShown_);
        holdDown_ = false;
    }

    if (fireWanted_ && !fireDown_) {
        input.fingerEvent(kFireFinger, TouchPhase::Began, fireAt_);
        fireDown_ = true;
    } else if (!fireWanted_ && fireDown_) {
        input.fingerEvent(kFireFinger, TouchPhase::Ended, fireAt_);
        fireDown_ = false;
    }

    switch (aimAction_) {
    case AimAction::Down:
        input.fingerEvent(kAimFinger, TouchPhase::Began, aimAt_);
        aimDown_ = true;
        break;
    case AimAction::Move:
        input.fingerEvent(kAimFinger, TouchPhase::Moved, aimAt_);
        break;
    case AimAction::Up:
        input.fingerEvent(kAimFinger, TouchPhase::Ended, aimAt_);
        aimDown_ = false;
        break;
    case AimAction::None:
        break;
    }
    // A finger left where it is rests there (stationary) and still counts for the look.
    aimAction_ = AimAction::None;
    // Default for the coming frame; drag() or releaseAim() may still override it.
    aimCounts_ = aimDown_;
}

} // namespace tw
