#pragma once
#include <functional>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "app/Autoplay.h"
#include "app/AutoplayInput.h"
#include "platform/fwd.h"

class FlightScript;
class GameController;

namespace tw {

class UISlider;

/// What the flying operations' autoplays share: a pilot that plays only through the controls. It starts
/// the operation from the objective layer, taps the throttle slider (and, for the drone, the height
/// slider) to its setting, and once the take-off is over steers by tilting the device toward the next
/// goal: the heading by the bank tilt, released early enough that the turn the filtered tilt still owes
/// ends on the goal; the height, for the jet, by the pitch tilt in the same way. It reads the game as a
/// player reads the screen (where the craft and its goal are, the attitude, the counters) and writes no
/// game state. When the operation ends it prints the operation's result line and ends the run.
class FlightAutoplay : public Autoplay {
public:
    struct Plan {
        std::string scene;                   // the operation, for the result line
        std::string counterName;             // "rings", "target": what the goals are
        float throttle = 1.0f;               // slider value to fly at (units per frame)
        std::optional<float> height;         // the drone's height slider setting, when it has one
        bool holdAltitude = false;           // steer the height by the pitch tilt (the jet)
        std::function<GameObject*(Scene&)> nextGoal; // where to fly now; null when none is left
    };

    FlightAutoplay(Engine& engine, Plan plan);
    bool beforeFrame() override;
    int exitCode() const override { return won_ ? 0 : 1; }

    /// The tilt (g, device axes) the pilot gives this frame for a heading error of `headingError` degrees
    /// (positive: the goal lies to the right) and the currently filtered bank tilt `filteredX`.
    static float bankTilt(float headingError, float filteredX, float frameTime);

private:
    enum class Stage { Starting, Throttle, Height, Flying, Done };

    bool tapObject(const std::string& name);
    bool shown(const std::string& name) const;
    bool tapSlider(const std::string& path, float value);
    void steer(FlightScript& flight);
    void report(const GameController& gc);

    Engine* engine_;
    Plan plan_;
    AutoplayInput input_;
    Stage stage_ = Stage::Starting;
    long long frame_ = 0;
    long long stageFrame_ = 0;
    bool won_ = false;
    int secondsUsed_ = -1; // noted when the result is decided
};

} // namespace tw
