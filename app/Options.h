#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/app/Driver.h"

namespace tw {

/// Everything the command line asks for.
struct Options {
    RunOptions run;
    bool headless = false;
    bool touch = false; // report input as a touch-screen device does
    std::string scene;  // build-list name or index; empty: build index 0
    int mission = 0;    // 1-based; 0: not given
    std::string prefs;  // empty: Prefs::defaultPath()
    std::optional<std::uint64_t> seed;
    std::string script;
    bool autoplay = false;
    std::string log;
    bool verbose = false;
    long long hashEvery = -1; // --hash N: print the state hash every N frames (0: only at the end); -1: not asked
    std::string record;       // --record FILE: write the run's input as an automation script
};

/// The command line read: either options to run with, or an exit code to stop with at once (0 after
/// --help or --version, 2 for bad options, with the message already printed).
struct ParsedOptions {
    Options options;
    std::optional<int> exitNow;
};

ParsedOptions parseOptions(int argc, char** argv);

} // namespace tw
