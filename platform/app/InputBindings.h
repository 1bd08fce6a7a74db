#pragma once
// Desktop controls as touches: keys, mouse buttons, the mouse wheel and a game controller's buttons and right
// stick become the presses a touch-screen player would make on named screen objects, so components that
// read the touch list (or the mouse standing in for one finger) need no second path. The bindings are data:
//
//   {
//     "taps":   [{"keys": ["escape", "pad start"], "targets": ["SettingsClose", "ResumeButton", ...]}],
//     "holds":  [{"keys": ["space", "pad a"], "target": "FireButton"}],
//     "mouseTaps": [{"button": 1, "targets": ["SniperZoomButton"]}],
//     "clicks": [{"button": 0, "targets": ["FireButton"]}],
//     "slides": [{"axis": "Vertical", "target": "HUD/Slider", "pixelsPerSecond": 240},
//                {"lower": ["s"], "raise": ["w"], "target": "HUD/Throttle"}],
//     "pinch":  {"pixels": 2, "frames": 3},
//     "look":   {"pixelsPerSecond": 900, "from": [0.4, 0.5]},
//     "fullscreen": ["f11"]
//   }
//
// - A tap presses the first of `targets` that is active and on screen (an automation target: a name, a
//   slash path or "tag:TAG") for one frame, the way the primary mouse button does, then puts the pointer
//   back. Taps wait while the player holds the primary button (that button is the one stand-in finger).
// - A hold keeps a finger of its own on `target` while any of `keys` is held (a finger resting on a button).
// - A mouse tap is a tap made by pressing another mouse button (1 right, 2 middle).
// - A click is a quick press and release of the mouse button (under kClickSeconds, moving under
//   kClickPixels) on nothing the topmost camera shows a collider for: it taps `targets` (left click fires).
// - Each wheel click is a two-finger pinch (apart for away from the player) of `pixels` per finger per
//   frame over `frames` frames, in the right quarter of the screen where no collider is, so it is no drag.
// - A slide keeps a finger of its own on the handle of `target`'s UISlider while the named axis (keys or a
//   stick) is off its rest, and moves it along the slider's direction at up to `pixelsPerSecond`, the way
//   a thumb pushes a throttle. With `lower` and `raise` key lists in place of the axis, only those keys
//   push it (raise minus lower), so the same slider is left alone by the axis's other keys and the stick
//   when those steer something else on that screen.
// - The "LookX"/"LookY" device axes (the right stick) drag a finger from `from` (fractions of the screen)
//   at up to `pixelsPerSecond`.
// - A `fullscreen` key asks the window to go full screen or back (the screen's `fullscreen` request), so
//   the toggle is input like the rest and runs headless too.
// Everything pressed this frame reaches the game in the next; nothing runs while the engine is suspended.
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "platform/scene/EngineService.h"

namespace tw {

class Engine;

struct InputBindingSet {
    struct Tap {
        std::vector<std::string> keys;
        int mouseButton = -1; // a mouse tap when >= 0
        std::vector<std::string> targets;
    };
    struct Hold {
        std::vector<std::string> keys;
        std::string target;
    };
    struct Click {
        int mouseButton = 0;
        std::vector<std::string> targets;
    };
    std::vector<Tap> taps;
    std::vector<Hold> holds;
    std::vector<Click> clicks;
    struct Slide {
        std::string axis;               // read when no keys are given
        std::vector<std::string> lower; // keys that push toward the slider's minimum ...
        std::vector<std::string> raise; // ... and toward its maximum
        std::string target;
        float pixelsPerSecond = 240.0f;
    };
    std::vector<Slide> slides;
    float pinchPixels = 2.0f;
    int pinchFrames = 3;
    float lookPixelsPerSecond = 900.0f;
    glm::vec2 lookFrom{0.4f, 0.5f};
    std::vector<std::string> fullscreenKeys;

    /// Reads a bindings file; throws DataError "file:/pointer: problem" on anything it cannot use.
    static InputBindingSet load(const std::string& file);
};

class InputBindings : public EngineService {
public:
    static constexpr float kClickSeconds = 0.35f; // longer presses are drags or holds, not clicks
    static constexpr float kClickPixels = 8.0f;   // moving further makes a drag
    static constexpr int kFirstFinger = 100;      // finger ids of holds, the pinch and the stick

    InputBindings(Engine& engine, InputBindingSet set);
    /// Adds the service to `engine` (once) with these bindings.
    static InputBindings& install(Engine& engine, InputBindingSet set);
    static InputBindings* find(Engine& engine);

    void frameBegin() override;
    void frameEnd() override;
    void sceneUnloading() override;

private:
    struct HoldState {
        bool down = false;
        glm::vec2 point{0.0f};
    };
    bool anyKeyDown(const std::vector<std::string>& keys) const;
    bool anyKey(const std::vector<std::string>& keys) const;
    /// Where the first of `targets` that can be pressed is, if one can.
    bool findPoint(const std::vector<std::string>& targets, glm::vec2& point) const;
    /// True when the topmost camera shows a collider at `point`.
    bool hitsControl(glm::vec2 point) const;
    void queueTap(const std::vector<std::string>& targets);
    void runTaps();
    void runHolds();
    void runClicks();
    void runSlides();
    void runPinch();
    void runLook();

    Engine* engine_;
    InputBindingSet set_;
    std::vector<std::vector<std::string>> queued_; // target lists of taps still to make, oldest first
    bool tapDown_ = false;                         // a tap's press is out; release it next
    bool ownPress_ = false;                        // that press reaches the game in the coming frame
    glm::vec2 tapPoint_{0.0f}, pointerBefore_{0.0f};
    std::vector<HoldState> holds_;
    struct SlideState {
        bool down = false;
        glm::vec2 point{0.0f};
        glm::vec2 direction{0.0f}; // screen pixels per unit of the axis
    };
    std::vector<SlideState> slides_;
    struct ClickState {
        bool pressed = false;
        bool onControl = false;
        glm::vec2 from{0.0f};
        double at = 0.0;
    };
    std::vector<ClickState> clicks_;
    int pinchFramesLeft_ = 0; // frames of the running pinch still to move
    bool pinchDown_ = false;
    float pinchSign_ = 1.0f;
    glm::vec2 pinchCentre_{0.0f};
    float pinchOffset_ = 0.0f;
    bool lookDown_ = false;
    glm::vec2 lookPoint_{0.0f};
};

} // namespace tw
