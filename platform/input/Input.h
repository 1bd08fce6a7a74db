#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tw {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

/// One finger on the screen. Positions are pixels with the origin bottom-left.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f}; // movement since the previous frame
    float deltaTime = 0.0f;        // seconds since this touch last changed
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

/// One raw event as a source pushed it (for recording a run's input).
struct InputEvent {
    enum class Kind { MouseMove, MouseButton, Finger, Key, Tilt, Wheel, Axis };
    Kind kind = Kind::MouseMove;
    long long frame = 0;       // frames begun before it: the event takes effect in the next one
    glm::vec2 position{0.0f};  // screen pixels, origin bottom-left
    int id = 0;                // mouse button or finger id
    bool pressed = false;      // mouse button, key
    bool standInTouch = true;  // mouse button 0: also drives the stand-in touch
    TouchPhase phase = TouchPhase::Began;
    std::string_view key;      // key or device axis name; valid during the call only
    float value = 0.0f;        // device axis
    glm::vec3 tilt{0.0f};
    float clicks = 0.0f;       // mouse wheel
    /// Made by a layer from other events of the run (the desktop bindings' touches): a recording leaves it
    /// out, since playing back the events it came from makes it again.
    bool derived = false;
};

/// The input state components read during a frame. Every source (SDL, scripted, recorded) pushes raw
/// events; beginFrame() turns them into this frame's state once, so all sources behave alike.
class Input {
public:
    static constexpr int kMouseFingerId = 0; // the primary mouse button's stand-in touch

    // Read by components.
    int touchCount() const { return int(touches_.size()); }
    const Touch& touch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }
    /// Mouse buttons: 0 the primary (left), 1 the secondary (right), 2 the middle one.
    bool mouseButton(int button) const { return button >= 0 && button < 3 && held_[button]; }
    bool mouseButtonDown(int button) const { return button >= 0 && button < 3 && down_[button]; }
    bool mouseButtonUp(int button) const { return button >= 0 && button < 3 && up_[button]; }
    glm::vec2 mousePosition() const { return mouse_; }
    /// Key names are lower case: "a", "space", "escape", "left", "right", "up", "down", "f11" ...
    bool key(std::string_view name) const { return keysHeld_.count(name) > 0; }
    bool keyDown(std::string_view name) const { return keysDown_.count(name) > 0; }
    bool keyUp(std::string_view name) const { return keysUp_.count(name) > 0; }
    /// "Horizontal" (a/d, left/right) and "Vertical" (w/s, up/down), in [-1, 1], plus a device axis of the
    /// same name (a gamepad stick).
    float axis(std::string_view name) const;
    /// An analogue axis a device reports ("Horizontal", "Vertical", "LookX", "LookY" for the sticks), in
    /// [-1, 1]; 0 for one never reported.
    float deviceAxis(std::string_view name) const;
    /// Mouse wheel clicks this frame, positive away from the player.
    float mouseScrollDelta() const { return scroll_; }
    /// Device tilt, in units of g.
    glm::vec3 acceleration() const { return tilt_; }
    /// True on a touch device: components read the touch list instead of their mouse path.
    bool touchPlatform() const { return touchPlatform_; }
    void setTouchPlatform(bool on) { touchPlatform_ = on; }
    bool anyKeyDown() const { return !keysDown_.empty() || down_[0] || down_[1] || down_[2]; }

    // Fed by drivers, between frames.
    void mouseMove(glm::vec2 position);
    /// A mouse button change. The primary button also stands in for one touch (finger 0) unless
    /// `standInTouch` is false: a touch screen reports its fingers itself and drives the button as well.
    void mouseButtonEvent(int button, bool pressed, glm::vec2 position, bool standInTouch = true);
    void fingerEvent(int fingerId, TouchPhase phase, glm::vec2 position);
    void keyEvent(std::string_view name, bool pressed);
    void setAcceleration(glm::vec3 g);
    void scrollEvent(float clicks);
    /// Takes effect at once (a stick's position is a state, not an event).
    void setDeviceAxis(std::string_view name, float value);
    /// Lets go of everything (focus lost).
    void releaseAll();

    /// Called with every event pushed from now on, whatever its source (driver, script, autoplay); a tilt
    /// and a device axis only when they change. Null stops it.
    void setEventTap(std::function<void(const InputEvent&)> tap) { tap_ = std::move(tap); }
    /// Marks the events pushed during its lifetime as derived (InputEvent::derived).
    class Derived {
    public:
        explicit Derived(Input& input) : input_(input) { ++input_.derivedDepth_; }
        ~Derived() { --input_.derivedDepth_; }
        Derived(const Derived&) = delete;
        Derived& operator=(const Derived&) = delete;

    private:
        Input& input_;
    };
    /// Frames begun so far (beginFrame calls).
    long long framesBegun() const { return framesBegun_; }

    /// Builds this frame's state from the events since the last call. `dt` is the unscaled frame time.
    void beginFrame(float dt);

private:
    struct Finger {
        int id;
        glm::vec2 position;
        glm::vec2 lastFramePosition;
        bool downThisFrame = false;
        bool upThisFrame = false;
        bool cancelled = false;
        float sinceChange = 0.0f;
        bool alive = true;
    };
    Finger* finger(int id);
    void fingerDown(int id, glm::vec2 p);
    void fingerMove(int id, glm::vec2 p);
    void fingerUp(int id, glm::vec2 p, bool cancelled);

    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    bool held_[3] = {false, false, false};
    bool down_[3] = {false, false, false};
    bool up_[3] = {false, false, false};
    bool pendingDown_[3] = {false, false, false};
    bool pendingUp_[3] = {false, false, false};
    glm::vec2 mouse_{0.0f};
    // Looked up by string_view without building a string: controller names pass the short-string size.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;
    KeySet keysHeld_, keysDown_, keysUp_, pendingKeyDown_, pendingKeyUp_;
    glm::vec3 tilt_{0.0f, 0.0f, -1.0f};
    float scroll_ = 0.0f, pendingScroll_ = 0.0f;
    std::vector<std::pair<std::string, float>> deviceAxes_;
    bool touchPlatform_ = false;
    void emit(InputEvent& e);

    std::function<void(const InputEvent&)> tap_;
    int derivedDepth_ = 0;
    long long framesBegun_ = 0;
};

} // namespace tw
