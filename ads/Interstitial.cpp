#include "ads/Interstitial.h"

#include "ads/AdsManagerWrapper.h"
#include "platform/ads/MobileAds.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"

void Interstitial::LoadAd() {
    AdsManagerWrapper* m = AdsManagerWrapper::Instance;
    if (!m) {
        tw::Log::debug("Interstitial: no ads manager; nothing loaded");
        return;
    }
    if (AdCount < 0 || AdCount >= int(AdUnitID.size())) {
        tw::Log::warning("Interstitial: no ad unit id at index " + std::to_string(AdCount));
        AdLoading = false;
        AdCount = 0;
        return;
    }
    AdView = nullptr;
    AdLoading = true;
    tw::AdRequest request = tw::AdRequest::defaultRequest();
    m->Log("interstitial Loading ID Number" + std::to_string(AdCount));
    tw::Ref<Interstitial> self(this);
    auto queue = m->queue();
    m->sdk().loadInterstitial(AdUnitID[size_t(AdCount)], request,
                              [queue, self](std::shared_ptr<tw::FullScreenAd> ad, std::optional<tw::AdError> error) {
                                  queue->post([self, ad, error] {
                                      if (Interstitial* s = self.get())
                                          s->OnLoadComplete(ad, error);
                                  });
                              });
}

void Interstitial::OnLoadComplete(std::shared_ptr<tw::FullScreenAd> ad, std::optional<tw::AdError> error) {
    if (ad) {
        AdView = ad; // AdLoading stays true until the ad is shown
        return;
    }
    if (AdsManagerWrapper* m = AdsManagerWrapper::Instance)
        m->Log("interstitial failed Loading ID Number" + std::to_string(AdCount) + (error ? error->message : ""));
    if (AdCount < int(AdUnitID.size()) - 1) {
        ++AdCount;
        LoadAd();
    } else {
        AdLoading = false;
        AdCount = 0;
    }
}

void Interstitial::ShowAd() {
    startRoutine(ShowAdRoutine());
}

tw::Routine Interstitial::ShowAdRoutine() {
    co_await tw::waitRealtime(0.001f);
    if (AdView) {
        if (AdsManagerWrapper* m = AdsManagerWrapper::Instance)
            m->AdShown = true;
        AdLoading = false;
        std::shared_ptr<tw::FullScreenAd> ad = AdView;
        ad->show();
    }
    if (!AdLoading) {
        AdCount = 0;
        LoadAd();
    }
}

void Interstitial::registerType(tw::TypeRegistry& registry) {
    registry.add<Interstitial>("Interstitial")
        .field("AdUnitID", &Interstitial::AdUnitID)
        .field("AdCount", &Interstitial::AdCount)
        .field("AdLoading", &Interstitial::AdLoading)
        .field("Consent", &Interstitial::Consent)
        .property("AdLoaded", &Interstitial::IsLoaded, &Interstitial::setLoadedIgnored)
        .message("ShowAd", &Interstitial::ShowAd)
        .message("LoadAd", &Interstitial::LoadAd);
}
