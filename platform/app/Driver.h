#pragma once
#include <functional>
#include <string>

#include "platform/fwd.h"

namespace tw {

/// What a run is asked to do; filled from the command line.
struct RunOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    double frameDt = 1.0 / 60.0; // headless frame step, seconds
    long long frames = -1;       // stop after this many frames; -1: no limit
    double seconds = -1;         // stop after this much unscaled time; -1: no limit
    std::string screenshot;      // write the last frame here (PNG) when the run ends
    std::string stats;           // write per-frame times and their summary here when the run ends
};

/// A backend that runs the engine's frames: headless (fixed frame step, no window, null mixer) or SDL
/// (a real window, OpenGL, SDL_mixer). A new backend implements this interface.
class Driver {
public:
    virtual ~Driver() = default;
    /// Opens what the backend needs (window, GL context, audio device). Returns false with a reason.
    virtual bool open(Engine& engine, const RunOptions& options, std::string& error) = 0;
    /// Runs frames until the options' limit, a quit request, or `beforeFrame` answers false. Before each
    /// frame `beforeFrame` runs (automation feeds input there). Returns the process exit code wish (0).
    virtual int run(Engine& engine, const RunOptions& options, const std::function<bool()>& beforeFrame) = 0;
    virtual void close(Engine& engine) = 0;
    virtual bool headless() const = 0;
};

} // namespace tw
