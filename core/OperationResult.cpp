/*
 * Keeps a won flag and a best time for each operation in the preferences. The flag governs the
 * time: without it a stored best is ignored.
 */
#include "core/OperationResult.h"

#include <algorithm>

#include "platform/data/Prefs.h"

std::string OperationResult::wonKey(std::string_view operation) {
    return "op_" + std::string(operation) + "_won";
}

std::string OperationResult::bestKey(std::string_view operation) {
    return "op_" + std::string(operation) + "_best";
}

bool OperationResult::won(const tw::Prefs& prefs, std::string_view operation) {
    return prefs.getInt(wonKey(operation)) == 1;
}

int OperationResult::bestSeconds(const tw::Prefs& prefs, std::string_view operation) {
    if (!won(prefs, operation))
        return -1;
    const int best = prefs.getInt(bestKey(operation), -1);
    return best < 0 ? -1 : best;
}

void OperationResult::record(tw::Prefs& prefs, std::string_view operation, int secondsUsed) {
    secondsUsed = std::max(secondsUsed, 0);
    // Must be read before the flag is set, or a leftover time without a win would count as the
    // best. With 95 stored, a win in 80 stores 80 and one in 120 keeps 95.
    const int best = bestSeconds(prefs, operation);
    prefs.setInt(wonKey(operation), 1);
    if (best < 0 || secondsUsed < best)
        prefs.setInt(bestKey(operation), secondsUsed);
}
