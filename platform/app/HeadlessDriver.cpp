/*
 * Runs the engine in a plain loop with a fixed time step and no window. Opening checks the options
 * and sets the screen size; each pass then checks the limits, lets the callback feed input,
 * updates the tilt, and runs the frame and its GUI pass. Frame times are measured with the real
 * clock and kept only when a stats file is asked for, so they do not affect the simulated time.
 */
#include "platform/app/HeadlessDriver.h"

#include <chrono>

#include "platform/core/Log.h"
#include "platform/render/Render.h"
#include "platform/render/RenderService.h"
#include "platform/scene/Engine.h"

namespace tw {
namespace {

// Frame steps add up in binary fractions; a limit reached within this much has been reached.
constexpr double kTimeEpsilon = 1e-6; // seconds

} // namespace

bool HeadlessDriver::open(Engine& engine, const RunOptions& options, std::string& error) {
    if (options.width <= 0 || options.height <= 0) {
        error = "the screen size must be positive";
        return false;
    }
    // Written as a negation so that NaN is refused as well as zero and negative steps.
    if (!(options.frameDt > 0)) {
        error = "the frame step must be positive";
        return false;
    }
    engine.screen().width = options.width;
    engine.screen().height = options.height;
    if (!options.screenshot.empty())
        Log::warning("headless runs draw nothing: no screenshot is written to " + options.screenshot);
    return true;
}

int HeadlessDriver::run(Engine& engine, const RunOptions& options, const std::function<bool()>& beforeFrame) {
    framesRun_ = 0;
    FrameTimes* times = options.stats.empty() ? nullptr : &installRender(engine).frameTimes();
    if (times)
        times->setKeepAll(true);
    const double start = engine.time().realtimeSinceStartup();
    for (;;) {
        // The limits are checked before beforeFrame, so no input is fed for a frame that will not
        // run. A limit of 0 frames runs none.
        if (options.frames >= 0 && framesRun_ >= options.frames)
            break;
        // Ten steps of 0.1 add up to 0.9999999999999999; the added tolerance makes a limit of 1
        // second stop after ten frames instead of eleven.
        if (options.seconds >= 0 && engine.time().realtimeSinceStartup() - start + kTimeEpsilon >= options.seconds)
            break;
        if (engine.quitRequested())
            break;
        if (beforeFrame && !beforeFrame())
            break;
        const auto begin = std::chrono::steady_clock::now();
        // Tilt is worked out after beforeFrame has fed the input and before the frame, so the
        // frame sees this step's keys and drags.
        tilt_.update(engine.input(), float(options.frameDt));
        engine.frame(options.frameDt);
        // Immediate-mode GUI handles its clicks in this pass, so it runs headless too.
        engine.gui();
        if (times) {
            FrameTime t;
            t.cpu = t.frame = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - begin).count();
            times->record(t);
        }
        ++framesRun_;
    }
    if (times && times->write(options.stats))
        Log::info("frame times written to " + options.stats + ":\n" + times->summaryText());
    return 0;
}

void HeadlessDriver::close(Engine&) {}

} // namespace tw
