/*
 * Gives each ad format its text name, which the ad settings parser also matches against.
 */
#include "platform/ads/AdFormat.h"

namespace tw {

const char* adFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    case AdFormat::RewardedInterstitial:
        return "rewardedInterstitial";
    case AdFormat::AppOpen:
        return "appOpen";
    }
    // Reached only for a value outside the enum.
    return "banner";
}

} // namespace tw
