#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/ExitCode.h"

namespace tw {
namespace {

constexpr int kMaxScreenSide = 16384; // pixels

// "1280x720" -> width, height; an error text otherwise.
std::string parseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X'))
        return "expected WIDTHxHEIGHT (like 1280x720), got \"" + text + "\"";
    if (w <= 0 || h <= 0 || w > kMaxScreenSide || h > kMaxScreenSide)
        return "width and height must be 1 to " + std::to_string(kMaxScreenSide) + ", got \"" + text + "\"";
    width = w;
    height = h;
    return "";
}

} // namespace

ParsedOptions parseOptions(int argc, char** argv) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    std::string size;
    std::uint64_t seed = 0;

    CLI::App app{"Tidewatch: a 3D shooting game for touch screens.", "tidewatch"};
    app.set_version_flag("--version", std::string("tidewatch ") + TIDEWATCH_VERSION);
    app.add_flag("--headless", o.headless, "No window, no sound device; fixed frame step");
    app.add_option("--scene", o.scene, "Start in this scene (a build-list name or index; default index 0)")
        ->type_name("NAME|INDEX");
    app.add_option("--mission", o.mission, "Select mission N before the scene starts")
        ->type_name("N")
        ->check(CLI::PositiveNumber);
    app.add_option("--prefs", o.prefs, "Keep settings in FILE instead of the default place")->type_name("FILE");
    app.add_option("--seed", seed, "Seed the game's random source")->type_name("N");
    app.add_option("--size", size, "Screen size (default 1280x720)")->type_name("WxH");
    app.add_option("--frame-dt", o.run.frameDt, "Headless frame step in seconds (default 1/60)")
        ->type_name("S")
        ->check(CLI::Range(1e-6, 1.0));
    app.add_option("--frames", o.run.frames, "Stop after N frames")->type_name("N")->check(CLI::NonNegativeNumber);
    app.add_option("--seconds", o.run.seconds, "Stop after S seconds of unscaled time")
        ->type_name("S")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--script", o.script, "Drive the game from an automation script")
        ->type_name("FILE")
        ->check(CLI::ExistingFile);
    app.add_flag("--autoplay", o.autoplay, "Play the loaded mission by itself");
    app.add_flag("--touch", o.touch, "Report input as a touch-screen device does (fingers, not the mouse)");
    app.add_option("--screenshot", o.run.screenshot, "Write the last frame to FILE (PNG)")->type_name("FILE");
    app.add_flag("--fullscreen", o.run.fullscreen, "Start full screen");
    app.add_option("--log", o.log, "Also write the log to FILE")->type_name("FILE");
    app.add_flag("--verbose", o.verbose, "Show debug lines on the console");
    app.add_option("--stats", o.run.stats, "Write per-frame times and their summary to FILE at exit")
        ->type_name("FILE");

    try {
        app.parse(argc, argv);
        if (!size.empty()) {
            std::string error = parseSize(size, o.run.width, o.run.height);
            if (!error.empty())
                throw CLI::ValidationError("--size", error);
        }
        if (app.count("--seed"))
            o.seed = seed;
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        parsed.exitNow = code == 0 ? kExitOk : kExitBadOptions;
    }
    return parsed;
}

} // namespace tw
