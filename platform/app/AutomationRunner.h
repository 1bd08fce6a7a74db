#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "platform/app/AutomationAccess.h"
#include "platform/app/AutomationScript.h"

namespace tw {

/// Plays an automation script against a running engine. A driver calls beforeFrame() before each frame;
/// the runner feeds input and checks expectations there, and answers false once the script has ended.
///
/// Time: `wait` counts unscaled frame time at the driver's frame step; `frames N` lets N frames run.
/// `tap`, `hold` and `drag` return after the frame that sees the release, so the next line sees its
/// effect. Raw `touch`, `mouse` and `key` events take effect in the next frame.
/// Pointers: taps, holds and `drag 0` use the primary pointer. On desktop that is the primary mouse
/// button, standing in for finger 0 as the platform reports it; on a touch device (Input::touchPlatform,
/// --touch) it is the first finger (id 1, as the windowed driver numbers fingers), which also drives the
/// primary button as a touch screen does. `drag ID` with another ID and `touch` are raw fingers.
/// A failed expectation (or a tap on a missing object, a set that cannot be applied) is reported with
/// the script's file and line and the run goes on; exitCode() is then 1.
class AutomationRunner {
public:
    static constexpr int kPrimaryPointer = 0; // pointer id of taps: the mouse, or the first finger
    using Output = std::function<void(const std::string& line)>;

    AutomationRunner(Engine& engine, AutomationScript script);

    /// Where `print` lines and failures go (default: stdout and stderr).
    void setOutput(Output print, Output failure);

    /// Runs the commands due before the next frame. False: the script has ended, run no more frames.
    bool beforeFrame();

    bool finished() const { return finished_; }
    /// The line of the command under way (0 before the first and once finished).
    int currentLine() const;
    const std::vector<std::string>& failures() const { return failures_; }
    /// 0 when every expectation held, 1 otherwise.
    int exitCode() const { return failures_.empty() ? 0 : 1; }

private:
    enum class Phase { Ready, WaitTime, WaitFrames, Press, Drag };

    /// Runs one command; a timed one sets the phase that lets frames pass.
    void execute(const AutomationCommand& c);
    void fail(const AutomationCommand& c, const std::string& problem);
    double now() const;

    void pointerDown(int id, glm::vec2 p);
    void pointerMove(int id, glm::vec2 p);
    void pointerUp(int id, glm::vec2 p);

    Engine* engine_;
    AutomationScript script_;
    AutomationAccess access_;
    Output print_, failure_;
    std::vector<std::string> failures_;
    size_t next_ = 0;
    bool finished_ = false;

    Phase phase_ = Phase::Ready;
    double until_ = 0;         // WaitTime, Press: realtime at which the phase ends
    long long framesLeft_ = 0; // WaitFrames
    double dragStart_ = 0, dragSeconds_ = 0;
    int pointerId_ = 0;
    bool freshPointer_ = false; // the press has not had its first frame yet
    glm::vec2 from_{0.0f}, to_{0.0f};
};

} // namespace tw
