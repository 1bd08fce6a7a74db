/*
 * Turns the command line into a ParsedOptions. The options are first declared to CLI11, bound to
 * fields of the result or to locals, with validators that refuse bad text while parsing. What
 * needs more work follows the parse: the size text is split into width and height, and the seed is
 * copied if it was given. Errors, help and version requests all end in one catch block, which sets
 * exitNow instead of leaving the program, so the caller decides when to stop.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <sstream>

#include "app/ExitCode.h"

namespace tw {
namespace {

constexpr int kMaxScreenSide = 16384;           // pixels
constexpr int kMissionCount = 10;               // the numbered missions, 1..10
constexpr long long kMaxFrames = 1000000000;    // over six months at 60 frames a second
constexpr double kMaxSeconds = 1.0e7;           // about four months
constexpr double kMinFrameDt = 1e-6;            // seconds
constexpr double kMaxFrameDt = 1.0;             // seconds

// A number in min..max; NaN and infinities are refused too (a NaN compares false with every bound).
CLI::Validator finiteIn(double min, double max) {
    // Twelve significant digits show 1e7 as 10000000 in messages; the stream's default of six
    // would print 1e+07.
    auto text = [](double v) {
        std::ostringstream s;
        s << std::setprecision(12) << v;
        return s.str();
    };
    std::string bounds = text(min) + ".." + text(max);
    return CLI::Validator(
        [min, max, bounds](std::string& input) -> std::string {
            char* end = nullptr;
            double v = std::strtod(input.c_str(), &end);
            // Empty text needs its own test: strtod converts nothing and leaves end on the
            // terminator, as after a complete number. For "5s", end stops at the s and the text is
            // refused. Too large a number becomes infinity, which isfinite rejects.
            if (input.empty() || *end != '\0' || !std::isfinite(v) || v < min || v > max)
                return "expected a number in " + bounds + ", got \"" + input + "\"";
            // To CLI11 an empty string means the value is accepted; other text is the error to
            // show.
            return "";
        },
        "NUMBER in " + bounds);
}

// A whole number in min..max.
CLI::Validator wholeIn(long long min, long long max) {
    std::string bounds = std::to_string(min) + ".." + std::to_string(max);
    return CLI::Validator(
        [min, max, bounds](std::string& input) -> std::string {
            char* end = nullptr;
            // strtoll sets errno on overflow but does not clear it on success, so an ERANGE left
            // by an earlier call would refuse a good number.
            errno = 0;
            long long v = std::strtoll(input.c_str(), &end, 10);
            if (input.empty() || *end != '\0' || errno == ERANGE || v < min || v > max)
                return "expected a whole number in " + bounds + ", got \"" + input + "\"";
            return "";
        },
        "N in " + bounds);
}

// "1280x720" -> width, height; an error text otherwise.
std::string parseSize(const std::string& text, int& width, int& height) {
    // strtoll, unlike scanf's %d, has a defined answer for too many digits (it saturates).
    const char* s = text.c_str();
    char* end = nullptr;
    long long w = std::strtoll(s, &end, 10);
    // For "x720" strtoll returns 0 and leaves end on the x, which would pass the separator test;
    // only the unmoved pointer shows that the width is missing.
    const bool digitsFirst = end != s;
    if (!digitsFirst || (*end != 'x' && *end != 'X'))
        return "expected WIDTHxHEIGHT (like 1280x720), got \"" + text + "\"";
    // The start of the height is kept because the next call overwrites end; "1280x" is caught by
    // end not having moved from here.
    const char* second = end + 1;
    long long h = std::strtoll(second, &end, 10);
    if (end == second || *end != '\0')
        return "expected WIDTHxHEIGHT (like 1280x720), got \"" + text + "\"";
    if (w <= 0 || h <= 0 || w > kMaxScreenSide || h > kMaxScreenSide)
        return "width and height must be 1 to " + std::to_string(kMaxScreenSide) + ", got \"" + text + "\"";
    // The outputs are written only after both numbers have passed, so refused text leaves them
    // unchanged, and the range check makes the narrowing to int lossless.
    width = int(w);
    height = int(h);
    return "";
}

} // namespace

ParsedOptions parseOptions(int argc, char** argv) {
    ParsedOptions parsed;
    // CLI11 writes through references into this object, so an option not given keeps its default
    // from Options.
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
        ->check(wholeIn(1, kMissionCount));
    app.add_option("--prefs", o.prefs, "Keep settings in FILE instead of the default place")->type_name("FILE");
    app.add_option("--seed", seed, "Seed the game's random source")
        ->type_name("N")
        ->check(CLI::Validator(
            [](std::string& input) -> std::string {
                char* end = nullptr;
                errno = 0;
                std::strtoull(input.c_str(), &end, 10);
                // strtoull accepts "-1" and returns 18446744073709551615 without setting errno,
                // hence the separate test for the minus sign.
                if (input.empty() || input[0] == '-' || *end != '\0' || errno == ERANGE)
                    return "expected a whole number in 0..18446744073709551615, got \"" + input + "\"";
                return "";
            },
            "N in 0..18446744073709551615"));
    app.add_option("--size", size, "Screen size (default 1280x720)")->type_name("WxH");
    app.add_option("--frame-dt", o.run.frameDt, "Headless frame step in seconds (default 1/60)")
        ->type_name("S")
        ->check(finiteIn(kMinFrameDt, kMaxFrameDt));
    app.add_option("--frames", o.run.frames, "Stop after N frames")->type_name("N")->check(wholeIn(0, kMaxFrames));
    app.add_option("--seconds", o.run.seconds, "Stop after S seconds of unscaled time")
        ->type_name("S")
        ->check(finiteIn(0.0, kMaxSeconds));
    app.add_option("--script", o.script, "Drive the game from an automation script")
        ->type_name("FILE")
        ->check(CLI::ExistingFile);
    app.add_flag("--autoplay", o.autoplay, "Play the loaded mission by itself");
    app.add_flag("--touch", o.touch, "Report input as a touch-screen device does (fingers, not the mouse)");
    app.add_option("--screenshot", o.run.screenshot, "Write the last frame to FILE (PNG)")->type_name("FILE");
    app.add_flag("--fullscreen", o.run.fullscreen, "Start full screen");
    app.add_option("--log", o.log, "Also write the log to FILE")->type_name("FILE");
    app.add_flag("--verbose", o.verbose, "Show debug lines on the console");
    app.add_option("--hash", o.hashEvery, "Print the world state's hash every N frames (0: only) and at the end")
        ->type_name("N")
        ->check(wholeIn(0, kMaxFrames));
    app.add_option("--record", o.record, "Write every input event of the run to FILE as an automation script")
        ->type_name("FILE");
    app.add_option("--stats", o.run.stats, "Write per-frame times and their summary to FILE at exit")
        ->type_name("FILE");

    try {
        app.parse(argc, argv);
        if (!size.empty()) {
            // Runs inside the try block so that a bad size, thrown as a ValidationError, is
            // reported like the errors CLI11 finds itself.
            std::string error = parseSize(size, o.run.width, o.run.height);
            if (!error.empty())
                throw CLI::ValidationError("--size", error);
        }
        // Asks whether the option was present rather than testing the value, because 0 is a valid
        // seed.
        if (app.count("--seed"))
            o.seed = seed;
    } catch (const CLI::ParseError& e) {
        // Help and version requests also arrive here as ParseError, with code 0. The exit call
        // prints the fitting text and returns the code; CLI11's various nonzero codes are folded
        // into kExitBadOptions.
        int code = app.exit(e);
        parsed.exitNow = code == 0 ? kExitOk : kExitBadOptions;
    }
    return parsed;
}

} // namespace tw
