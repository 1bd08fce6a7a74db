#pragma once
#include <string>
#include <vector>

namespace tw {

/// What goes with one ad request. The default request carries nothing; whether the ad may be
/// personalised is the mediation adapter's consent flag at the moment of the request, not a field here.
struct AdRequest {
    std::vector<std::string> keywords;
    static AdRequest defaultRequest() { return {}; }
};

/// Settings that apply to every request: devices that must only ever get test ads.
struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

/// Why a load failed: a code and a message for the log ("No fill.").
struct AdError {
    int code = 0;
    std::string message;

    static constexpr int kInternalError = 0;
    static constexpr int kInvalidRequest = 1;
    static constexpr int kNetworkError = 2;
    static constexpr int kNoFill = 3;
};

} // namespace tw
