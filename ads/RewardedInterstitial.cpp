/*
 * Shows a rewarded interstitial and loads one on demand. ShowAd() and IsAdAvailable() both start a
 * load when there is no ad and AdLoading is false, so calls made while a request is pending send
 * no second one.
 */
#include "ads/RewardedInterstitial.h"

#include "platform/ads/MobileAds.h"
#include "platform/scene/TypeRegistry.h"

void RewardedInterstitial::requestAd(tw::MobileAds& sdk, const std::string& unitId, const tw::AdRequest& request,
                                     LoadDone done) {
    sdk.loadRewardedInterstitial(unitId, request, std::move(done));
}

void RewardedInterstitial::ShowAd(RewardAction reward) {
    // showRewarded() is tried first, so a load is considered only when there was no ad to show.
    // This load uses the current AdCount, whereas reloadIfIdle() starts the walk again.
    if (!showRewarded(std::move(reward)) && !AdLoading)
        LoadAd(); // nothing to show yet: the closing step below then finds this load running
    // After a successful show AdLoading is false, so this requests the next ad.
    reloadIfIdle();
}

bool RewardedInterstitial::IsAdAvailable() {
    if (AdView)
        return true;
    if (!AdLoading)
        LoadAd();
    return false;
}

void RewardedInterstitial::registerType(tw::TypeRegistry& registry) {
    registry.add<RewardedInterstitial>("RewardedInterstitial")
        .field("AdUnitID", &RewardedInterstitial::AdUnitID)
        .field("AdCount", &RewardedInterstitial::AdCount)
        .field("AdLoading", &RewardedInterstitial::AdLoading)
        .field("Consent", &RewardedInterstitial::Consent)
        .property<bool>("AdLoaded", &RewardedInterstitial::IsLoaded, &RewardedInterstitial::setLoadedIgnored)
        .message("LoadAd", &RewardedInterstitial::LoadAd);
}
