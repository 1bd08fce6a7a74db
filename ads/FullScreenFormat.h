#pragma once
// The full-screen formats of the ads manager (interstitial, rewarded, rewarded interstitial, app-open):
// each keeps one loaded ad, walks its unit ids when a load fails, and loads anew after every show request
// unless a load is already running. AdLoading stays true from the request until the loaded ad is shown.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdUnitWalk.h"
#include "platform/ads/AdRequest.h"

namespace tw {
class FullScreenAd;
class MobileAds;
struct AdReward;
} // namespace tw

class FullScreenFormat : public AdUnitWalk {
public:
    /// The SDK's completion call-back: the ad, or none and the error.
    using LoadDone = std::function<void(std::shared_ptr<tw::FullScreenAd> ad, std::optional<tw::AdError> error)>;

    std::shared_ptr<tw::FullScreenAd> AdView; // the loaded ad; none when nothing is loaded

    /// Drops the loaded ad and requests one for AdUnitID[AdCount]; a failure moves on down the list.
    void LoadAd() final;
    bool IsLoaded() const { return AdView != nullptr; }
    /// "AdLoaded" is read-only for scene data and automation; writing it does nothing.
    void setLoadedIgnored(bool) {}

protected:
    /// `logsWalk`: each request and each failure also goes to the manager's log line.
    FullScreenFormat(const char* formatName, bool logsWalk) : AdUnitWalk(formatName), logsWalk_(logsWalk) {}

    /// The format's own request to the SDK; `done` runs on the SDK's thread.
    virtual void requestAd(tw::MobileAds& sdk, const std::string& unitId, const tw::AdRequest& request,
                           LoadDone done) = 0;

    /// Shows the loaded ad, if there is one, and answers whether there was: AdLoading clears so that the
    /// closing reloadIfIdle() loads the next ad. `ownResume` sets the manager's AdShown, so the app's
    /// return from this ad shows no app-open ad. `onEarned` (rewarded formats) runs on the SDK's thread.
    bool showLoaded(bool ownResume, std::function<void(const tw::AdReward&)> onEarned = nullptr);
    /// The closing step of every show request: unless a load is running, the walk starts again.
    void reloadIfIdle();

private:
    void OnLoadComplete(std::shared_ptr<tw::FullScreenAd> ad, std::optional<tw::AdError> error);

    bool logsWalk_;
};
