#pragma once
#include <string>

#include "platform/input/Input.h"

namespace tw {

/// Writes every input event of a run (whatever its source: the window, a script, the autoplay) as an
/// automation script with frame-exact waits: "frames N" before each event's frame, the raw event
/// ("mouse", "touch", "key", "wheel", "tilt", "axis"), and a last "frames N" up to the run's last frame. Played
/// back with --script under the same scene, mission, seed and frame step, it gives the same run. Events a
/// layer derives from others (the desktop bindings' touches) are left out: the replay derives them again.
class InputRecorder {
public:
    InputRecorder(Input& input, std::string path);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// Ends the recording at the frames run so far and writes the file. False with a reason when the file
    /// cannot be written.
    bool finish(std::string& error);
    /// The script so far, without its closing wait.
    const std::string& text() const { return text_; }

private:
    void record(const InputEvent& e);
    void waitUntil(long long frame);

    Input* input_;
    std::string path_;
    std::string text_;
    long long at_ = 0; // the frame boundary the script has reached
};

} // namespace tw
