#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/ads/AdFormat.h"
#include "platform/core/Color.h"

namespace tw {

/// One house ad the local network can serve: drawn by the game from these texts and colours.
struct HouseAdCreative {
    std::string title;
    std::string text;
    std::string action = "Play now"; // the call to action on the card
    Color color{0.1f, 0.45f, 0.8f, 1.0f};
    /// Tailored to the player; served only while the mediation adapter has the user's consent. The others
    /// are general (non-personalised) and serve anyone.
    bool personalised = false;
    /// Formats it serves; empty: all.
    std::vector<AdFormat> formats;
    /// A sprite drawn on the card (the video's frame for rewarded ads); empty: none.
    std::string picture;
};

/// How the local ad network behaves, read from content/config/adnetwork.json (or TIDEWATCH_AD_NETWORK):
///
///     {"initLatencySeconds": 0.2,   time from initialize() to its completion
///      "loadLatencySeconds": 0.3,   time from a load request to its completion
///      "fill": 1.0,                 chance 0..1 that a load of a working unit is filled
///      "failingUnits": ["..."],     unit ids whose loads always fail with "No fill."
///      "adapters": [{"name": "HouseAds", "ready": true}],   the initialisation status map
///      "rewardedSeconds": 5,        length of the rewarded "video"
///      "seed": 1,                   for the fill draws
///      "creatives": [{"title": "...", "text": "...", "action": "...", "color": "#1f77d0", "picture": "sprite",
///                     "personalised": false, "formats": ["interstitial", "banner", ...]}]}
///
/// Every key is optional; unknown keys are errors, so a typo does not pass unseen.
struct AdNetworkConfig {
    double initLatencySeconds = 0.2;
    double loadLatencySeconds = 0.3;
    float fill = 1.0f;
    std::vector<std::string> failingUnits;
    struct Adapter {
        std::string name;
        bool ready = true;
    };
    std::vector<Adapter> adapters{{"HouseAds", true}};
    float rewardedSeconds = 5.0f;
    std::uint64_t seed = 1;
    std::vector<HouseAdCreative> creatives;

    /// Throws DataError "file:/pointer: problem" for a value it cannot use.
    static AdNetworkConfig parse(const nlohmann::json& doc, const std::string& file);
    static AdNetworkConfig load(const std::string& path);
};

} // namespace tw
