#pragma once
#include "platform/app/Driver.h"
#include "platform/input/TiltInput.h"

namespace tw {

/// Runs frames with no window and no sound device: each frame is exactly `frameDt` seconds, so a run
/// with the same options, seed and script repeats exactly. Stops at the frame or time limit, when the
/// game asks to quit, or when beforeFrame answers false. Arrow keys and a right-button drag tilt the
/// device as they do in the window, so a script tilts the same way a desktop player does.
class HeadlessDriver : public Driver {
public:
    bool open(Engine& engine, const RunOptions& options, std::string& error) override;
    int run(Engine& engine, const RunOptions& options, const std::function<bool()>& beforeFrame) override;
    void close(Engine& engine) override;
    bool headless() const override { return true; }

    /// Frames run by the last run().
    long long framesRun() const { return framesRun_; }

private:
    long long framesRun_ = 0;
    TiltInput tilt_;
};

} // namespace tw
