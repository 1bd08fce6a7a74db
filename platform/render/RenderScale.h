#pragma once
#include <array>
#include <cstddef>

namespace tw {

/// The 3D render scale: the share of the window's width and height the 3D cameras draw at before their
/// picture is stretched over the window (the HUD and the GUI always draw at full size). Fixed, or
/// automatic: then it follows the frame rate, lowering the scale while frames take longer than the
/// target rate allows and raising it again (up to 1) while they leave plenty of room.
class RenderScale {
public:
    static constexpr float kMin = 0.5f;        // the lowest scale either mode uses
    static constexpr size_t kWindow = 30;      // frames whose median decides each automatic step
    static constexpr float kTargetFps = 60.0f; // what the automatic mode holds

    float value() const { return value_; }
    bool automatic() const { return automatic_; }
    /// A fixed scale, clamped to [kMin, 1].
    void setFixed(float scale);
    /// The automatic mode, from scale 1.
    void setAutomatic();
    /// One frame's wall time (ms). In the automatic mode, every kWindow frames the median of the window
    /// moves the scale; the first window after restart() is not counted (a scene load is no frame rate).
    void frame(float frameMs);
    void restart();

private:
    float value_ = 1.0f;
    bool automatic_ = true;
    bool settling_ = true;
    std::array<float, kWindow> window_{};
    size_t filled_ = 0;
};

} // namespace tw
