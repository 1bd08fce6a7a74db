/*
 * Requests rewarded ads and shows them through RewardedFormat, which keeps the caller's action
 * until the reward is reported.
 */
#include "ads/Rewarded.h"

#include "platform/ads/MobileAds.h"
#include "platform/scene/TypeRegistry.h"

void Rewarded::requestAd(tw::MobileAds& sdk, const std::string& unitId, const tw::AdRequest& request, LoadDone done) {
    sdk.loadRewarded(unitId, request, std::move(done));
}

void Rewarded::ShowAd(RewardAction reward) {
    // With no ad loaded the reward is dropped, and the next line starts the walk again unless a
    // load is running.
    showRewarded(std::move(reward));
    reloadIfIdle();
}

void Rewarded::registerType(tw::TypeRegistry& registry) {
    registry.add<Rewarded>("Rewarded")
        .field("AdUnitID", &Rewarded::AdUnitID)
        .field("AdCount", &Rewarded::AdCount)
        .field("AdLoading", &Rewarded::AdLoading)
        .field("Consent", &Rewarded::Consent)
        .property<bool>("AdLoaded", &Rewarded::IsLoaded, &Rewarded::setLoadedIgnored)
        .message("LoadAd", &Rewarded::LoadAd);
}
