/*
 * Runs the engine in an SDL window with an OpenGL 3.3 core context. open() creates the window,
 * context and renderer and must succeed before run(), which loops over pumping events, stepping
 * and drawing a frame, and waiting out the frame-rate cap. SDL events are translated in handle()
 * into engine input and pause or focus calls, while sticks and triggers are polled once per frame.
 * Window points become drawable pixels with the origin at the bottom left before they reach the
 * input. GL objects are released before their context, both in close() and in the destructor.
 */
#include "platform/app/SdlDriver.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <epoxy/gl.h>

#include "platform/app/SdlUrlLauncher.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SdlMixer.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/render/gl/GlFrameTimer.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/Render.h"
#include "platform/render/RenderService.h"
#include "platform/scene/Engine.h"

namespace tw {
namespace {

constexpr float kStickDeadZone = 0.15f; // fraction of the stick's travel that counts as rest
constexpr double kEmptyFrameSeconds = 0.75; // wall time spent on empty frames for the --stats summary

// SDL's key names, lower case: "a", "space", "escape", "left", "f11", "left shift", "page up" ...
std::string keyName(SDL_Keycode key) {
    if (key == SDLK_AC_BACK)
        return "escape"; // the device's back key reads as Escape
    std::string name = SDL_GetKeyName(key);
    for (char& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    // SDL runs these two together; the game reads them as two words like "left shift".
    if (name == "pageup")
        return "page up";
    if (name == "pagedown")
        return "page down";
    return name;
}

// The engine's numbering differs from SDL's; extra buttons give -1, which handle() drops.
int mouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

} // namespace

SdlDriver::SdlDriver(bool vsync) : vsync_(vsync) {
    // The device mixer lives beside this driver (both need SDL); the audio service opens it once the
    // run is known to be windowed.
    setDeviceMixerOpener(&SdlMixer::open);
}

// Works after close(), or after an open() that failed half way, since each step checks what
// exists. The timer and renderer go first because their GL objects need the context, and the SDL
// subsystems go last. The controller is released here and not in close().
SdlDriver::~SdlDriver() {
    gpuTimer_.reset();
    gl_.reset();
    if (controller_)
        SDL_GameControllerClose(controller_);
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (sdlStarted_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

// On failure this returns false with a reason and leaves what was already created in the members,
// for close() or the destructor to release.
bool SdlDriver::open(Engine& engine, const RunOptions& options, std::string& error) {
    if (options.width <= 0 || options.height <= 0) {
        error = "the screen size must be positive";
        return false;
    }
    // Touch screens report fingers themselves; no mouse events made up from them, and no touches from the
    // mouse (the engine's input makes the mouse finger 0 itself).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("SDL: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The driver's copy and the engine's request start out equal, so applyScreenRequests() acts
    // only once something changes the request.
    fullscreen_ = options.fullscreen;
    engine.screen().fullscreen = options.fullscreen;
    // Links open through SDL where the platform has its own opener; a run that records addresses keeps
    // recording.
    if (Device& device = Device::of(engine); !device.recorder())
        device.setLauncher(std::make_shared<SdlUrlLauncher>());
    engine.screen().vsync = vsync_;
    window_ = SDL_CreateWindow("Tidewatch", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Missing vsync is logged and the run goes on; it matters only when vsync was asked for.
    if (SDL_GL_SetSwapInterval(vsync_ ? 1 : 0) != 0 && vsync_)
        Log::info(std::string("no vsync: ") + SDL_GetError());
    // epoxy gives the version as major times ten plus minor, so 3.3 reads as 33, and 31 is
    // reported as "3.1".
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    gl_ = std::make_unique<GlRenderer>();
    if (!gl_->init(error)) {
        gl_.reset();
        return false;
    }
    gpuTimer_ = std::make_unique<GlFrameTimer>();
    Log::info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    installRender(engine).setHasGpu(true);
    updateScreen(engine);
    // Takes the first game controller that opens. One plugged in later is picked up by the device
    // events in handle().
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
        if (SDL_IsGameController(i))
            controller_ = SDL_GameControllerOpen(i);
    lastCounter_ = 0;
    lastFrameEnd_ = 0;
    return true;
}

// On a high-density display the drawable has more pixels than the window has points, so both sizes
// are kept for toScreen(). The engine is told at least 1 x 1, which keeps divisions by the screen
// size valid, and the previous dpi stays when SDL cannot tell it.
void SdlDriver::updateScreen(Engine& engine) {
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    if (engine.screen().width != std::max(width_, 1) || engine.screen().height != std::max(height_, 1))
        Log::debug("screen " + std::to_string(width_) + " x " + std::to_string(height_) + " pixels");
    engine.screen().width = std::max(width_, 1);
    engine.screen().height = std::max(height_, 1);
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        engine.screen().dpi = ddpi;
}

glm::vec2 SdlDriver::toScreen(float x, float y) const {
    // Window points (origin top-left) to drawable pixels (origin bottom-left).
    float sx = windowWidth_ > 0 ? float(width_) / float(windowWidth_) : 1.0f;
    // With a window of 800 x 600 points and a drawable of 1600 x 1200 pixels, the point (100, 50)
    // scales to (200, 100) and flips to (200, 1100).
    float sy = windowHeight_ > 0 ? float(height_) / float(windowHeight_) : 1.0f;
    return {x * sx, float(height_) - y * sy};
}

// Maps SDL's 64-bit finger ids to small ones that stay fixed while the finger is down. Only a
// finger going down may create an entry; a move or lift of an unknown finger gives -1 and is
// ignored.
int SdlDriver::fingerId(int64_t sdlFinger, bool create) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end())
        return it->second;
    if (!create)
        return -1;
    // The lowest id not in use, from 1 (0 is the mouse's stand-in touch).
    int id = 1;
    // Ids are reused: with 1, 2 and 3 down and 1 lifted, the next finger gets 1 again.
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& entry) { return entry.second == id; }))
        ++id;
    fingers_[sdlFinger] = id;
    return id;
}

// Game code only writes its wishes into the screen info; they are compared with the last applied
// state here, so SDL is called on a change and not every frame.
void SdlDriver::applyScreenRequests(Engine& engine) {
    ScreenInfo& screen = engine.screen();
    if (screen.fullscreen != fullscreen_) {
        SDL_SetWindowFullscreen(window_, screen.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        fullscreen_ = screen.fullscreen;
    }
    if (screen.vsync != vsync_) {
        // Stored before the attempt, so a driver that refuses is asked, and logged, once and not
        // every frame.
        vsync_ = screen.vsync;
        if (SDL_GL_SetSwapInterval(vsync_ ? 1 : 0) != 0)
            Log::info(std::string("cannot change vsync: ") + SDL_GetError());
    }
}

void SdlDriver::updateController(Engine& engine) {
    if (!controller_)
        return;
    Input& input = engine.input();
    auto axis = [&](SDL_GameControllerAxis a) {
        // SDL's axis runs from -32768 to 32767, so full negative travel falls just past -1 and
        // needs the clamp. A raw 4000 is about 0.12 and reads as rest; a raw 16384 gives about
        // 0.5, as values outside the dead zone are not rescaled.
        float v = float(SDL_GameControllerGetAxis(controller_, a)) / 32767.0f;
        return std::abs(v) < kStickDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f);
    };
    // SDL's stick y grows downwards; ours grows up.
    input.setDeviceAxis("Horizontal", axis(SDL_CONTROLLER_AXIS_LEFTX));
    input.setDeviceAxis("Vertical", -axis(SDL_CONTROLLER_AXIS_LEFTY));
    input.setDeviceAxis("LookX", axis(SDL_CONTROLLER_AXIS_RIGHTX));
    input.setDeviceAxis("LookY", -axis(SDL_CONTROLLER_AXIS_RIGHTY));
    const SDL_GameControllerAxis triggers[2] = {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};
    const char* names[2] = {"pad lefttrigger", "pad righttrigger"};
    for (int i = 0; i < 2; ++i) {
        const float v = axis(triggers[i]);
        // A little hysteresis so a trigger resting near half way does not flicker.
        const bool held = triggerHeld_[i] ? v > 0.4f : v > 0.6f;
        // Key events are sent on changes only. A pull of 0.5 lies between the two limits and keeps
        // whichever state the trigger had.
        if (held != triggerHeld_[i]) {
            triggerHeld_[i] = held;
            input.keyEvent(names[i], held);
        }
    }
}

void SdlDriver::capFrameRate(Engine& engine, uint64_t frameStart) const {
    const int target = engine.screen().targetFrameRate;
    if (target <= 0)
        return;
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    // Counted from this frame's own start, so a late frame skips the wait and the next one does
    // not hurry to catch up. A target of 60 gives each frame about 16.7 ms.
    const uint64_t end = frameStart + frequency / uint64_t(target);
    for (uint64_t now = SDL_GetPerformanceCounter(); now < end; now = SDL_GetPerformanceCounter()) {
        // Sleeps for most of the rest and spins through the end, because SDL_Delay may oversleep.
        // With 5.4 ms left, ms is 5 and it sleeps 4; the last 1.4 ms or so are spent polling the
        // counter.
        const uint64_t ms = (end - now) * 1000 / frequency;
        if (ms >= 2)
            SDL_Delay(Uint32(ms - 1));
    }
}

void SdlDriver::handle(Engine& engine, const SDL_Event& e) {
    Input& input = engine.input();
    switch (e.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: updateScreen(engine); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine.applicationFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Releases that happen while another window has the focus may not arrive here, so
            // everything held is let go now. With the finger map empty, a finger still resting on
            // the screen is ignored until it goes down anew.
            input.releaseAll();
            fingers_.clear();
            primaryFinger_ = -1;
            engine.applicationFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // The flag pairs each pause with one resume: SDL also sends "restored" or "maximized"
            // for a window that was never minimized, and those must not resume anything.
            if (!minimized_) {
                minimized_ = true;
                engine.applicationPause(true);
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (minimized_) {
                minimized_ = false;
                engine.applicationPause(false);
            }
            break;
        default: break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND: engine.applicationPause(true); break;
    case SDL_APP_DIDENTERFOREGROUND: engine.applicationPause(false); break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            input.mouseMove(toScreen(float(e.motion.x), float(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Mouse events that SDL makes up from touches are skipped, because the finger events below
        // already drive the mouse.
        if (e.button.which != SDL_TOUCH_MOUSEID) {
            int b = mouseButton(e.button.button);
            if (b >= 0)
                input.mouseButtonEvent(b, e.type == SDL_MOUSEBUTTONDOWN, toScreen(float(e.button.x), float(e.button.y)));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives finger positions as fractions from the top left: (0.25, 0.25) on a 1600 x 1200
        // drawable becomes (400, 900).
        glm::vec2 p{e.tfinger.x * float(width_), (1.0f - e.tfinger.y) * float(height_)};
        const int64_t f = int64_t(e.tfinger.fingerId);
        const int id = fingerId(f, e.type == SDL_FINGERDOWN);
        if (id < 0)
            break;
        if (e.type == SDL_FINGERDOWN) {
            input.fingerEvent(id, TouchPhase::Began, p);
            // The first finger down also drives mouse button 0, for code that reads the mouse.
            // Other fingers never take over while it is down or when it lifts; the next finger to
            // go down after that becomes the new primary.
            if (primaryFinger_ < 0) {
                primaryFinger_ = f;
                input.mouseButtonEvent(0, true, p, false);
            }
        } else if (e.type == SDL_FINGERMOTION) {
            input.fingerEvent(id, TouchPhase::Moved, p);
            if (primaryFinger_ == f)
                input.mouseMove(p);
        } else {
            input.fingerEvent(id, TouchPhase::Ended, p);
            // Erased only after the Ended event has used the id, which is then free for the next
            // finger.
            fingers_.erase(f);
            if (primaryFinger_ == f) {
                primaryFinger_ = -1;
                input.mouseButtonEvent(0, false, p, false);
            }
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is dropped, so holding a key is one press and one release.
        if (e.key.repeat)
            break;
        input.keyEvent(keyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEWHEEL: {
        // Smooth wheels and touchpads report fractions of a click in preciseY; the whole-number
        // field serves when that is zero. A flipped direction is turned back so the sign means the
        // same on every system.
        float clicks = e.wheel.preciseY != 0.0f ? e.wheel.preciseY : float(e.wheel.y);
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            clicks = -clicks;
        input.scrollEvent(clicks);
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // SDL returns null for a button it has no name for, and such a button is dropped.
        if (const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.cbutton.button)))
            input.keyEvent(std::string("pad ") + name, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // Here "which" is a device index, as SDL_GameControllerOpen() expects. In the removal
        // event below it is an instance id, so that case compares it with the open joystick's id
        // and leaves other devices alone.
        if (!controller_)
            controller_ = SDL_GameControllerOpen(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (controller_ && SDL_GameControllerGetJoystick(controller_) &&
            SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == e.cdevice.which) {
            SDL_GameControllerClose(controller_);
            controller_ = nullptr;
        }
        break;
    default: break;
    }
}

void SdlDriver::updateTilt(Engine& engine, float dt) {
    tilt_.update(engine.input(), dt); // after updateController: the left stick is this frame's
}

// Empties the whole queue before the frame. closed_ is not reset here, so a quit stays in force
// for later calls.
bool SdlDriver::pumpEvents(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handle(engine, e);
    return !closed_;
}

void SdlDriver::frame(Engine& engine, double dt) {
    const uint64_t start = SDL_GetPerformanceCounter();
    const double processStart = FrameTimes::processCpuMs();
    RenderService& render = installRender(engine);
    FrameTimes& times = render.frameTimes();
    // Requests and polled input come before the engine step, so the game sees this frame's sticks.
    // The scene is drawn before engine.gui(), and the GUI's draw list afterwards, so it lies on
    // top.
    applyScreenRequests(engine);
    updateController(engine);
    updateTilt(engine, float(dt));
    engine.frame(dt);
    gpuTimer_->begin(times.count(), times);
    gl_->drawScene(render, float(engine.time().time()), width_, height_);
    engine.gui();
    gl_->drawGui(render, render.gui().drawList(), width_, height_);
    gpuTimer_->end();
    render.stats() = gl_->stats();
    // Read before the swap, because the back buffer's contents are undefined after it.
    for (const std::string& path : render.takeScreenshotRequests())
        savePng(gl_->readPixels(width_, height_), path);
    const uint64_t beforeSwap = SDL_GetPerformanceCounter();
    SDL_GL_SwapWindow(window_);
    const uint64_t end = SDL_GetPerformanceCounter();
    const double msPerTick = 1000.0 / double(SDL_GetPerformanceFrequency());
    FrameTime t;
    t.cpu = float(double(beforeSwap - start) * msPerTick);
    t.swap = float(double(end - beforeSwap) * msPerTick);
    // Measured from the end of the previous frame, so it includes event handling and the wait of
    // the frame cap; the first frame has no predecessor and counts from its own start. With 5 ms
    // of work, a 1 ms swap and a cap of 60, cpu is 5, swap 1 and frame about 16.7.
    t.frame = float(double(end - (lastFrameEnd_ ? lastFrameEnd_ : start)) * msPerTick);
    t.process = float(FrameTimes::processCpuMs() - processStart);
    lastFrameEnd_ = end;
    times.record(t);
    render.renderScaleControl().frame(t.frame);
    ++framesRun_;
}

void SdlDriver::emptyFrame() {
    gl_->drawEmpty(width_, height_);
    SDL_GL_SwapWindow(window_);
    ++framesRun_;
}

// Returns frames per second for an otherwise empty window: 90 frames in 0.75 s give 120. Events
// are still pumped so the window keeps responding, but a close request does not cut the
// measurement short.
double SdlDriver::measureEmptyFrames(Engine& engine, double seconds) {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t start = SDL_GetPerformanceCounter();
    long long frames = 0;
    uint64_t now = start;
    while (double(now - start) / double(frequency) < seconds) {
        pumpEvents(engine);
        emptyFrame();
        ++frames;
        now = SDL_GetPerformanceCounter();
    }
    // Forgets the last frame's end, so a later frame() does not count this measurement as part of
    // its own time.
    lastFrameEnd_ = 0;
    return now > start ? double(frames) * double(frequency) / double(now - start) : 0.0;
}

int SdlDriver::run(Engine& engine, const RunOptions& options, const std::function<bool()>& beforeFrame) {
    framesRun_ = 0;
    FrameTimes& times = installRender(engine).frameTimes();
    if (!options.stats.empty())
        times.setKeepAll(true);
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t start = SDL_GetPerformanceCounter();
    lastCounter_ = start;
    double dt = 1.0 / 60.0; // the first frame has no previous one to measure from
    for (;;) {
        // A negative limit means none, and a limit of 0 frames runs nothing. All the reasons to
        // stop are tested before a frame starts, so a started frame is always completed.
        if (options.frames >= 0 && framesRun_ >= options.frames)
            break;
        const uint64_t now = SDL_GetPerformanceCounter();
        if (options.seconds >= 0 && double(now - start) / double(frequency) >= options.seconds)
            break;
        if (engine.quitRequested())
            break;
        if (!pumpEvents(engine))
            break;
        if (beforeFrame && !beforeFrame())
            break;
        // The step runs from one loop start to the next, so it includes the cap's wait and the
        // engine's time keeps pace with the clock.
        if (framesRun_ > 0)
            dt = double(now - lastCounter_) / double(frequency);
        lastCounter_ = now;
        frame(engine, dt);
        // Given the time taken before the events were pumped, so handling them counts towards the
        // frame's budget.
        capFrameRate(engine, now);
    }
    if (!options.screenshot.empty() && framesRun_ > 0)
        saveScreenshot(engine, options.screenshot);
    if (!options.stats.empty()) {
        // The window alone, measured in the same process, is what the scene's frame rate is read against.
        times.setEmptyFrameFps(measureEmptyFrames(engine, kEmptyFrameSeconds));
        if (times.write(options.stats))
            Log::info("frame times written to " + options.stats + ":\n" + times.summaryText());
    }
    return 0;
}

Image SdlDriver::capture(Engine& engine) {
    RenderService& render = installRender(engine);
    // Draws the current state again without stepping the engine or swapping, since the last swap
    // left the back buffer undefined. The GUI comes from the draw list as it stands; engine.gui()
    // is not run again.
    gl_->drawScene(render, float(engine.time().time()), width_, height_);
    gl_->drawGui(render, render.gui().drawList(), width_, height_);
    return gl_->readPixels(width_, height_);
}

bool SdlDriver::saveScreenshot(Engine& engine, const std::string& path) {
    // Without a renderer, before open() or after close(), there is nothing to draw with.
    if (!gl_)
        return false;
    const bool ok = savePng(capture(engine), path);
    if (ok)
        Log::info("screenshot written to " + path);
    return ok;
}

const RenderStats& SdlDriver::stats() const {
    // Static, so the returned reference stays valid when there is no renderer.
    static const RenderStats none;
    return gl_ ? gl_->stats() : none;
}

// The engine is told first that the GPU is gone, then the GL objects are released while their
// context still exists. Nulling the handles keeps the destructor from releasing them twice; SDL
// itself stays up until then.
void SdlDriver::close(Engine& engine) {
    if (RenderService* r = RenderService::find(engine))
        r->setHasGpu(false);
    gpuTimer_.reset();
    gl_.reset();
    if (context_) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

} // namespace tw
