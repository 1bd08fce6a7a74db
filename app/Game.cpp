#include "app/Game.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/ExitCode.h"
#include "app/HeapTrim.h"
#include "app/Registration.h"
#include "platform/app/AutomationRunner.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/app/InputRecorder.h"
#include "platform/app/ProjectSettings.h"
#include "platform/app/SdlDriverFactory.h"
#include "platform/app/StateHash.h"
#include "platform/core/DataError.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/RenderService.h"
#include "platform/scene/Engine.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// An optimised build without the leak checker leaves a headless run's engine to the process's exit: the
// system takes the memory back at once, where freeing the scene object by object cost a few milliseconds
// of every headless run. Nothing is saved on teardown (settings are written at the end of each frame), so
// nothing is lost; builds that look for leaks, and windowed runs, still tear everything down.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr bool kLeaveHeadlessEngineAtExit = true;
#else
constexpr bool kLeaveHeadlessEngineAtExit = false;
#endif

constexpr double kAutoplayStandInSeconds = 60.0; // --autoplay with no autoplay in the build and no limit

void say(const std::string& line) {
    std::cerr << "tidewatch: " << line << std::endl;
}

// A variable that is set but empty counts as no display.
bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// Headless is chosen by any non-empty value except exactly "0", so "false" turns it on as well.
bool envHeadless() {
    const char* h = std::getenv("TIDEWATCH_HEADLESS");
    return h && *h && std::string(h) != "0";
}

// Tries the game's hook first, then the registered global. With neither, it only prints a message
// and the run goes on with the scene's own mission.
void selectMission(Engine& engine, const GameHooks& hooks, int mission) {
    if (hooks.selectMission) {
        hooks.selectMission(engine, mission);
        return;
    }
    const GlobalFields* constants = engine.registry().findGlobals("Constants");
    if (const GlobalFields::Entry* level = constants ? constants->find("LevelCount") : nullptr) {
        level->set(mission);
        return;
    }
    say("--mission " + std::to_string(mission) + " has no effect: this build has no mission selection");
}

// The windowed driver when asked for and possible, else the headless one (saying why).
std::unique_ptr<Driver> openDriver(Engine& engine, const Options& options, int& exitCode) {
    std::string error;
    if (!options.headless && !envHeadless()) {
        if (!hasDisplay()) {
            say("no display found; running headless");
        } else if (auto sdl = makeSdlDriver()) {
            if (sdl->open(engine, options.run, error))
                return sdl;
            say("cannot open a window (" + error + "); running headless");
        } else {
            say("no windowed driver could be loaded; running headless");
        }
    }
    auto headless = std::make_unique<HeadlessDriver>();
    if (!headless->open(engine, options.run, error)) {
        say(error);
        exitCode = kExitBadOptions;
        return nullptr;
    }
    return headless;
}

} // namespace

// The environment variable wins without a check here, and runGame tests that it is a directory.
// The other candidates are tried in order, and the first that holds a scenes folder is taken.
std::string findContentDir(const std::string& executablePath) {
    if (const char* env = std::getenv("TIDEWATCH_CONTENT"); env && *env)
        return env;
    std::error_code ec;
    std::vector<fs::path> candidates{fs::path(TIDEWATCH_SOURCE_DIR) / "content"};
    // The link in /proc gives the real executable even when it was started through a symlink. The
    // path from the command line is used only when that lookup fails.
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec && !executablePath.empty())
        exe = fs::absolute(executablePath, ec);
    if (!exe.empty()) {
        candidates.push_back(exe.parent_path() / "content");
        candidates.push_back(exe.parent_path().parent_path() / "content");
    }
    for (const auto& c : candidates)
        if (fs::is_directory(c / "scenes", ec))
            return c.string();
    return "";
}

int runGame(const Options& options, const std::string& executablePath) {
    if (options.verbose)
        Log::setConsoleLevel(LogLevel::Debug);
    if (!options.log.empty() && !Log::setFile(options.log)) {
        say("cannot write the log file " + options.log);
        return kExitBadOptions;
    }

    std::string content = findContentDir(executablePath);
    if (content.empty() || !fs::is_directory(content)) {
        say("no content folder found (set TIDEWATCH_CONTENT to the folder holding scenes/)");
        return kExitLoadFailed;
    }

    auto ownedEngine = std::make_unique<Engine>();
    Engine& engine = *ownedEngine;
    engine.setContentDir(content);
    engine.setPrefs(Prefs(options.prefs.empty() ? Prefs::defaultPath() : options.prefs));
    if (options.seed)
        Random::global().setSeed(*options.seed);
    engine.input().setTouchPlatform(options.touch);
    engine.screen().width = options.run.width;
    engine.screen().height = options.run.height;

    if (std::string project = content + "/project.json"; fs::exists(project)) {
        try {
            ProjectSettings::load(project).apply(engine);
        } catch (const DataError& e) {
            say(e.what());
            return kExitLoadFailed;
        }
    }

    // The driver first: whether the run is headless decides which backends the services take.
    int exitCode = kExitOk;
    std::unique_ptr<Driver> driver = openDriver(engine, options, exitCode);
    if (!driver)
        return exitCode;
    // From here on every return closes the driver.
    auto finish = [&](int code) {
        driver->close(engine);
        return code;
    };

    GameHooks hooks;
    try {
        registerGame(engine, hooks, driver->headless());
        if (!driver->headless())
            engine.addService(std::make_shared<HeapTrim>());
        else // nothing is drawn: only the few sprites whose sizes the game looks at are read
            RenderService::of(engine).textures().setSpritesOneByOne(true);
        if (options.run.fullscreen) // the command line wins over the stored setting
            engine.screen().fullscreen = true;
        engine.scenes().loadBuildList(content + "/scenes/build.json");
    } catch (const DataError& e) {
        say(e.what());
        return finish(kExitLoadFailed);
    }

    // The script is read before the first frame, so a syntax error stops the run before anything plays.
    std::unique_ptr<AutomationRunner> runner;
    if (!options.script.empty()) {
        try {
            runner =
                std::make_unique<AutomationRunner>(engine, AutomationScript::load(options.script, &engine.registry()));
        } catch (const DataError& e) {
            say(e.what());
            return finish(kExitBadOptions);
        }
    }

    if (options.mission > 0)
        selectMission(engine, hooks, options.mission);
    bool loaded = options.scene.empty() ? engine.scenes().loadSceneNow(0) : engine.scenes().loadSceneNow(options.scene);
    if (!loaded) {
        say("cannot start: " + engine.scenes().lastError());
        return finish(kExitLoadFailed);
    }

    RunOptions run = options.run;
    std::unique_ptr<Autoplay> autoplay;
    if (options.autoplay && !runner) {
        if (hooks.makeAutoplay)
            autoplay = hooks.makeAutoplay(engine);
        if (!autoplay && run.frames < 0 && run.seconds < 0) {
            say("this build has no autoplay; running the scene for " + std::to_string(int(kAutoplayStandInSeconds)) +
                " s");
            run.seconds = kAutoplayStandInSeconds;
        }
    } else if (options.autoplay) {
        say("--autoplay is ignored while a script drives the game");
    }

    std::function<bool()> beforeFrame;
    if (runner)
        beforeFrame = [&] { return runner->beforeFrame(); };
    else if (autoplay)
        beforeFrame = [&] { return autoplay->beforeFrame(); };

    // --hash: the state after every N frames (printed before the next frame's input) and at the end.
    long long framesRun = 0;
    if (options.hashEvery >= 0) {
        beforeFrame = [&, inner = std::move(beforeFrame)] {
            if (options.hashEvery > 0 && framesRun > 0 && framesRun % options.hashEvery == 0)
                std::cout << stateHashLine(framesRun, stateHash(engine)) << std::endl;
            const bool go = !inner || inner();
            if (go)
                ++framesRun;
            return go;
        };
    }
    std::unique_ptr<InputRecorder> recorder;
    if (!options.record.empty())
        recorder = std::make_unique<InputRecorder>(engine.input(), options.record);

    driver->run(engine, run, beforeFrame);

    if (options.hashEvery >= 0)
        std::cout << stateHashLine(framesRun, stateHash(engine)) << std::endl;
    bool recordFailed = false;
    if (recorder) {
        std::string error;
        recordFailed = !recorder->finish(error);
        if (recordFailed)
            say(error);
    }

    engine.applicationQuit();
    finish(kExitOk);

    if (runner) {
        if (!runner->finished())
            say(options.script + ":" + std::to_string(runner->currentLine()) + ": the run ended before the script did");
        exitCode = runner->exitCode();
        if (exitCode != kExitOk)
            say(std::to_string(runner->failures().size()) + " expectation(s) failed in " + options.script);
    } else if (autoplay) {
        exitCode = autoplay->exitCode();
    }
    if (recordFailed && exitCode == kExitOk)
        exitCode = kExitBadOptions;
    if (kLeaveHeadlessEngineAtExit && driver->headless())
        (void)ownedEngine.release();
    return exitCode;
}

} // namespace tw
