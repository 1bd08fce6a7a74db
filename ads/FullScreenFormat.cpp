/*
 * Runs the load, show and reload cycle shared by the full-screen formats. LoadAd() sends a request
 * whose answer reaches OnLoadComplete() on the main thread, where the ad is kept or the next unit
 * is tried. AdLoading, set by the request and cleared by the show, keeps reloadIfIdle() from
 * starting a second load.
 */
#include "ads/FullScreenFormat.h"

#include "platform/ads/MobileAds.h"

void FullScreenFormat::LoadAd() {
    AdsManagerWrapper* m = beginLoad();
    if (!m)
        return;
    // A load that beginLoad() turns down has returned above and leaves the present ad in place.
    AdView = nullptr;
    AdLoading = true;
    tw::AdRequest request = tw::AdRequest::defaultRequest();
    if (logsWalk_)
        m->Log("interstitial Loading ID Number" + std::to_string(AdCount));
    requestAd(m->sdk(), unitId(), request,
              onMainThread(*m, this, [](FullScreenFormat& s, const auto& ad, const auto& error) {
                  s.OnLoadComplete(ad, error);
              }));
}

void FullScreenFormat::OnLoadComplete(std::shared_ptr<tw::FullScreenAd> ad, std::optional<tw::AdError> error) {
    if (ad) {
        AdView = ad; // AdLoading stays true until the ad is shown
        return;
    }
    if (logsWalk_)
        if (AdsManagerWrapper* m = AdsManagerWrapper::Instance)
            m->Log("interstitial failed Loading ID Number" + std::to_string(AdCount) + (error ? error->message : ""));
    loadNextUnit();
}

bool FullScreenFormat::showLoaded(bool ownResume, std::function<void(const tw::AdReward&)> onEarned) {
    if (!AdView)
        return false;
    if (ownResume)
        if (AdsManagerWrapper* m = AdsManagerWrapper::Instance)
            m->AdShown = true;
    // Cleared only when there is an ad to show; the early return above leaves the flag of a
    // running load alone.
    AdLoading = false;
    // This second owner keeps the ad alive through show(), even if AdView is replaced meanwhile.
    std::shared_ptr<tw::FullScreenAd> ad = AdView;
    if (onEarned)
        ad->show(std::move(onEarned));
    else
        ad->show();
    return true;
}

void FullScreenFormat::reloadIfIdle() {
    if (!AdLoading)
        restartWalk();
}
