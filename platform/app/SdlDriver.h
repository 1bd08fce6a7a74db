#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/app/Driver.h"
#include "platform/input/TiltInput.h"
#include "platform/render/sprites/Image.h"
#include "platform/render/RenderStats.h"

struct SDL_Window;
typedef void* SDL_GLContext;
typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace tw {

class GlFrameTimer;
class GlRenderer;

/// The windowed backend: an SDL window (1280 x 720 unless told otherwise, resizable, high-DPI, full screen
/// when engine.screen() asks for it) with an OpenGL 3.3 core context through libepoxy and vsync. Each frame it
/// feeds SDL's input to the engine (mouse with the origin at the bottom-left in drawable pixels, keys by
/// lower-case name, touch-screen fingers as fingers 1, 2 ... with the first also driving the primary
/// button, arrow keys, a game controller's left stick or a right-button drag as the device tilt),
/// reports focus and minimising as application focus and pause, keeps engine.screen() at the drawable
/// size, runs the engine's frame with the real frame time, draws every camera, runs and draws the GUI
/// pass, and presents.
class SdlDriver : public Driver {
public:
    explicit SdlDriver(bool vsync = true);
    ~SdlDriver() override;

    bool open(Engine& engine, const RunOptions& options, std::string& error) override;
    int run(Engine& engine, const RunOptions& options, const std::function<bool()>& beforeFrame) override;
    void close(Engine& engine) override;
    bool headless() const override { return false; }

    /// Handles pending window and input events; false once the window was closed.
    bool pumpEvents(Engine& engine);
    /// One frame of `dt` seconds: engine frame, cameras, GUI pass, screenshots asked for, present.
    void frame(Engine& engine, double dt);
    /// Clears and presents without running the engine: what the window alone costs.
    void emptyFrame();
    /// Empty frames for about `seconds` of wall time; answers their rate (frames per second).
    double measureEmptyFrames(Engine& engine, double seconds);

    /// Draws the current state again (cameras and the last GUI pass) and reads it back.
    Image capture(Engine& engine);
    bool saveScreenshot(Engine& engine, const std::string& path);

    /// Figures of the last drawn frame.
    const RenderStats& stats() const;
    long long framesRun() const { return framesRun_; }
    glm::ivec2 drawableSize() const { return {width_, height_}; }

private:
    void handle(Engine& engine, const SDL_Event& e);
    void updateScreen(Engine& engine);
    void updateTilt(Engine& engine, float dt);
    /// Applies what engine.screen() asks (vsync, full screen) when it differs from the window.
    void applyScreenRequests(Engine& engine);
    /// Game-controller sticks and triggers: sticks as device axes, triggers as keys "pad lefttrigger" and
    /// "pad righttrigger" while pulled past half way.
    void updateController(Engine& engine);
    /// Sleeps out what is left of 1/targetFrameRate s since `frameStart`.
    void capFrameRate(Engine& engine, uint64_t frameStart) const;
    glm::vec2 toScreen(float windowX, float windowY) const;
    int fingerId(int64_t sdlFinger, bool create);

    bool vsync_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<GlRenderer> gl_;
    std::unique_ptr<GlFrameTimer> gpuTimer_;
    SDL_GameController* controller_ = nullptr;
    int width_ = 0, height_ = 0;               // drawable pixels
    int windowWidth_ = 0, windowHeight_ = 0;   // window points
    bool closed_ = false;
    bool fullscreen_ = false;                  // the window's state as last applied
    bool triggerHeld_[2] = {false, false};     // left, right trigger past half way
    bool minimized_ = false;
    bool sdlStarted_ = false;
    std::map<int64_t, int> fingers_;           // SDL finger -> our finger id (1, 2, ...)
    int64_t primaryFinger_ = -1;               // the finger that drives the primary button
    TiltInput tilt_;                           // arrow keys, stick and right-button drag as the tilt
    long long framesRun_ = 0;
    uint64_t lastCounter_ = 0;
    uint64_t lastFrameEnd_ = 0; // counter at the end of the previous frame's present; 0: none yet
};

} // namespace tw
