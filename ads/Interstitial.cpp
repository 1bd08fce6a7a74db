/*
 * Supplies the interstitial request and a show that runs as a routine: a short wait, the loaded ad
 * if there is one, then a new load unless one is running.
 */
#include "ads/Interstitial.h"

#include "platform/ads/MobileAds.h"
#include "platform/scene/TypeRegistry.h"

void Interstitial::requestAd(tw::MobileAds& sdk, const std::string& unitId, const tw::AdRequest& request,
                             LoadDone done) {
    sdk.loadInterstitial(unitId, request, std::move(done));
}

void Interstitial::ShowAd() {
    startRoutine(ShowAdRoutine());
}

tw::Routine Interstitial::ShowAdRoutine() {
    // Real time, so the wait also ends while the time scale is zero.
    co_await tw::waitRealtime(0.001f);
    showLoaded(true);
    // Has to follow showLoaded(), which clears AdLoading when it shows an ad.
    reloadIfIdle();
}

void Interstitial::registerType(tw::TypeRegistry& registry) {
    registry.add<Interstitial>("Interstitial")
        .field("AdUnitID", &Interstitial::AdUnitID)
        .field("AdCount", &Interstitial::AdCount)
        .field("AdLoading", &Interstitial::AdLoading)
        .field("Consent", &Interstitial::Consent)
        .property<bool>("AdLoaded", &Interstitial::IsLoaded, &Interstitial::setLoadedIgnored)
        .message("ShowAd", &Interstitial::ShowAd)
        .message("LoadAd", &Interstitial::LoadAd);
}
