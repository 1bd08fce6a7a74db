#include "ads/AppOpen.h"

#include "ads/AdsManagerWrapper.h"
#include "platform/ads/MobileAds.h"
#include "platform/core/Log.h"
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

void AppOpen::LoadAd() {
    AdsManagerWrapper* m = AdsManagerWrapper::Instance;
    if (!m) {
        tw::Log::debug("AppOpen: no ads manager; nothing loaded");
        return;
    }
    if (AdCount < 0 || AdCount >= int(AdUnitID.size())) {
        tw::Log::warning("AppOpen: no ad unit id at index " + std::to_string(AdCount));
        AdLoading = false;
        AdCount = 0;
        return;
    }
    AdView = nullptr;
    AdLoading = true;
    tw::Ref<AppOpen> self(this);
    auto queue = m->queue();
    m->sdk().loadAppOpen(AdUnitID[size_t(AdCount)], tw::MobileAds::Orientation::Landscape,
                         tw::AdRequest::defaultRequest(),
                         [queue, self](std::shared_ptr<tw::FullScreenAd> ad, std::optional<tw::AdError> error) {
                             queue->post([self, ad, error] {
                                 if (AppOpen* s = self.get())
                                     s->OnLoadComplete(ad, error);
                             });
                         });
}

void AppOpen::OnLoadComplete(std::shared_ptr<tw::FullScreenAd> ad, std::optional<tw::AdError>) {
    if (ad) {
        AdView = ad;
        return;
    }
    if (AdCount < int(AdUnitID.size()) - 1) {
        ++AdCount;
        LoadAd();
    } else {
        AdLoading = false;
        AdCount = 0;
    }
}

void AppOpen::ShowAd() {
    if (AdView) {
        AdLoading = false;
        std::shared_ptr<tw::FullScreenAd> ad = AdView;
        ad->show();
    }
    if (!AdLoading) {
        AdCount = 0;
        LoadAd();
    }
}

void AppOpen::registerType(tw::TypeRegistry& registry) {
    registry.add<AppOpen>("AppOpen")
        .field("AdUnitID", &AppOpen::AdUnitID)
        .field("AdCount", &AppOpen::AdCount)
        .field("AdLoading", &AppOpen::AdLoading)
        .field("Consent", &AppOpen::Consent)
        .property("AdLoaded", &AppOpen::IsLoaded, &AppOpen::setLoadedIgnored)
        .message("ShowAd", &AppOpen::ShowAd);
}
