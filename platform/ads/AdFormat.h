#pragma once

namespace tw {

/// The kinds of ad the network serves.
enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

/// "banner", "interstitial", "rewarded", "rewardedInterstitial", "appOpen".
const char* adFormatName(AdFormat format);

/// Formats that cover the whole screen (and so send the app to the background while up).
inline bool isFullScreen(AdFormat format) {
    return format != AdFormat::Banner;
}

} // namespace tw
