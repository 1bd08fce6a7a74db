#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/ads/AdFormat.h"
#include "platform/ads/AdNetworkConfig.h"

namespace tw {

class LocalAdNetwork;

/// What the viewer earned by watching a rewarded ad to the end.
struct AdReward {
    std::string type = "reward";
    double amount = 1.0;
};

/// A loaded full-screen ad (interstitial, rewarded, rewarded interstitial or app-open). It shows once:
/// the app goes to the background while it covers the screen and comes back when it is closed.
///
/// Call-backs (earned reward, closed) arrive on the ad thread, never on the main thread; they must only
/// record what happened. show() and the setters are for the main thread.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(std::weak_ptr<LocalAdNetwork> network, AdFormat format, std::string unitId, HouseAdCreative creative,
                 bool personalised);

    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    const HouseAdCreative& creative() const { return creative_; }
    /// Served as a personalised ad (the adapter had the user's consent at the request).
    bool personalised() const { return personalised_; }

    /// Shows an interstitial or app-open ad. False (and a log line) when it was shown already, another
    /// full-screen ad is up, or the network is gone.
    bool show();
    /// Shows a rewarded format; `onEarned` runs on the ad thread once the viewer has watched it to the
    /// end. An ad closed before that never calls it.
    bool show(std::function<void(const AdReward&)> onEarned);
    bool shown() const;

    /// Called on the ad thread when the ad was closed and the app is back.
    void setOnClosed(std::function<void()> onClosed);

    // Used by the network.
    void deliverReward(const AdReward& reward);
    void deliverClosed();

private:
    bool begin(std::function<void(const AdReward&)> onEarned);

    std::weak_ptr<LocalAdNetwork> network_;
    AdFormat format_;
    std::string unitId_;
    HouseAdCreative creative_;
    bool personalised_;
    mutable std::mutex mutex_;
    bool shown_ = false;
    std::function<void(const AdReward&)> onEarned_;
    std::function<void()> onClosed_;
};

} // namespace tw
