#include "ads/AppOpen.h"

#include "ads/AdsManagerWrapper.h"
#include "platform/ads/MobileAds.h"
#include "platform/device/Device.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

void AppOpen::awake() {
    // A duplicate manager brought in by a later scene removes itself at once; its app-open part must not
    // restart the delay of the live one.
    if (gameObject().transform().root().gameObject().destroyPending())
        return;
    Time1ForAds = tw::Device::of(engine()).utcNow();
}

void AppOpen::onApplicationPause(bool paused) {
    if (paused)
        return;
    AdsManagerWrapper* m = AdsManagerWrapper::Instance;
    if (m && m->AdShown) {
        m->AdShown = false; // this pause was our own full-screen ad
        return;
    }
    auto now = tw::Device::of(engine()).utcNow();
    if (std::chrono::duration<double>(now - Time1ForAds).count() > kResumeDelaySeconds) {
        Time1ForAds = now;
        ShowAd();
    }
}

void AppOpen::requestAd(tw::MobileAds& sdk, const std::string& unitId, const tw::AdRequest& request, LoadDone done) {
    sdk.loadAppOpen(unitId, tw::MobileAds::Orientation::Landscape, request, std::move(done));
}

// The manager's ShowAppOpen marks the return from this ad itself; a show on resume does not.
void AppOpen::ShowAd() {
    showLoaded(false);
    reloadIfIdle();
}

void AppOpen::registerType(tw::TypeRegistry& registry) {
    registry.add<AppOpen>("AppOpen")
        .field("AdUnitID", &AppOpen::AdUnitID)
        .field("AdCount", &AppOpen::AdCount)
        .field("AdLoading", &AppOpen::AdLoading)
        .field("Consent", &AppOpen::Consent)
        .property<bool>("AdLoaded", &AppOpen::IsLoaded, &AppOpen::setLoadedIgnored)
        .message("ShowAd", &AppOpen::ShowAd);
}
