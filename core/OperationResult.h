#pragma once
// The stored result of an operation (every playable scene other than the numbered missions): whether it
// was ever won and the best time, under keys built from the operation's name. The operations screen reads
// them; the level controller writes them on a win.
#include <string>
#include <string_view>

namespace tw {
class Prefs;
}

class OperationResult {
public:
    /// "op_<operation>_won": 1 once the operation has been won.
    static std::string wonKey(std::string_view operation);
    /// "op_<operation>_best": the fewest whole seconds of countdown a win has used.
    static std::string bestKey(std::string_view operation);

    static bool won(const tw::Prefs& prefs, std::string_view operation);
    /// The best time in whole seconds, or -1 when the operation was never won.
    static int bestSeconds(const tw::Prefs& prefs, std::string_view operation);
    /// Stores a win that used `secondsUsed` of the countdown; the best time only ever gets shorter. A
    /// stored best below zero (a damaged value) is replaced.
    static void record(tw::Prefs& prefs, std::string_view operation, int secondsUsed);
};
