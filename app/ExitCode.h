#pragma once

namespace tw {

// The process exit codes of tidewatch.
constexpr int kExitOk = 0;                // normal end
constexpr int kExitExpectationFailed = 1; // a script expectation (or the autoplay) failed
constexpr int kExitBadOptions = 2;        // bad options or script syntax
constexpr int kExitLoadFailed = 3;        // a scene or data file failed to load

} // namespace tw
