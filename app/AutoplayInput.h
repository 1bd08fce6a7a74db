#pragma once
#include <glm/vec2.hpp>
#include <optional>

#include "platform/fwd.h"

namespace tw {

/// The autoplay's hands, fed into the engine's input before each frame as a driver would: the primary
/// pointer for taps (the mouse, which stands in for finger 0, or the first finger on a touch device), one
/// finger resting on the fire control and one finger dragging on the left of the screen to aim.
class AutoplayInput {
public:
    static constexpr int kFireFinger = 11;
    static constexpr int kAimFinger = 12;
    static constexpr float kMaxDragPixels = 60.0f; // per frame: a fast swipe

    explicit AutoplayInput(Engine& engine) : engine_(&engine) {}

    /// A tap at `p`: pressed in the coming frame, released in the one after. False while a tap is on.
    bool tap(glm::vec2 p);
    bool tapping() const { return tapPhase_ != 0; }
    /// Holds the primary pointer at `p`: pressed in the coming frame, slid to each new `p` after that (an
    /// on-screen stick follows it); nothing lifts it. Not while a tap is on.
    void hold(std::optional<glm::vec2> p);
    /// Rests the fire finger at `p`, or lifts it (nothing).
    void fire(std::optional<glm::vec2> p);
    bool firing() const { return fireDown_; }
    /// Moves the aim finger by `delta` pixels in the coming frame and returns the movement the game will
    /// see: zero in a frame the finger is put down or lifted to start again from the middle of the area.
    glm::vec2 drag(glm::vec2 delta);
    /// Lifts the aim finger.
    void releaseAim();
    /// Whether the aim finger will count as a moving or resting touch in the coming frame (the look adds
    /// its sway only then, or when no finger touches at all).
    bool aimCounts() const { return aimCounts_; }
    /// Whether any finger (or the primary pointer) touches in the coming frame.
    bool anyTouch() const {
        return fireDown_ || fireWanted_ || aimDown_ || aimAction_ == AimAction::Down || tapPhase_ != 0 ||
               holdDown_ || holdWanted_;
    }

    /// Emits this frame's events. Call once per frame, after the calls above.
    void beforeFrame();

private:
    glm::vec2 home() const;
    bool inside(glm::vec2 p) const;
    void pointer(bool down, glm::vec2 p);

    Engine* engine_;
    int tapPhase_ = 0; // 1: press this frame, 2: release this frame
    glm::vec2 tapAt_{0.0f};
    bool holdDown_ = false, holdWanted_ = false;
    glm::vec2 holdAt_{0.0f}, holdShown_{0.0f};
    bool fireDown_ = false, fireWanted_ = false;
    glm::vec2 fireAt_{0.0f};
    bool aimDown_ = false;
    bool aimCounts_ = false;
    enum class AimAction { None, Down, Move, Up } aimAction_ = AimAction::None;
    glm::vec2 aimAt_{0.0f};
};

} // namespace tw
