#pragma once

namespace tw {

/// The game playing itself (--autoplay), as a player would through the controls. Asked before every
/// frame, like an automation script.
class Autoplay {
public:
    virtual ~Autoplay() = default;
    /// Feeds this frame's input. False: the autoplay is done, end the run.
    virtual bool beforeFrame() = 0;
    /// The process exit code when the run ends: 0 when the play went as planned, 1 otherwise.
    virtual int exitCode() const = 0;
};

} // namespace tw
