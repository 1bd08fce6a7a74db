#include "ads/Rewarded.h"

#include "platform/ads/MobileAds.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"

void Rewarded::update() {
    if (rewardFlag_->exchange(false) && RewardHandle)
        RewardHandle();
}

void Rewarded::LoadAd() {
    AdsManagerWrapper* m = AdsManagerWrapper::Instance;
    if (!m) {
        tw::Log::debug("Rewarded: no ads manager; nothing loaded");
        return;
    }
    if (AdCount < 0 || AdCount >= int(AdUnitID.size())) {
        tw::Log::warning("Rewarded: no ad unit id at index " + std::to_string(AdCount));
        AdLoading = false;
        AdCount = 0;
        return;
    }
    AdView = nullptr;
    AdLoading = true;
    tw::AdRequest request = tw::AdRequest::defaultRequest();
    m->Log("interstitial Loading ID Number" + std::to_string(AdCount));
    tw::Ref<Rewarded> self(this);
    auto queue = m->queue();
    m->sdk().loadRewarded(AdUnitID[size_t(AdCount)], request,
                          [queue, self](std::shared_ptr<tw::FullScreenAd> ad, std::optional<tw::AdError> error) {
                              queue->post([self, ad, error] {
                                  if (Rewarded* s = self.get())
                                      s->OnLoadComplete(ad, error);
                              });
                          });
}

void Rewarded::OnLoadComplete(std::shared_ptr<tw::FullScreenAd> ad, std::optional<tw::AdError> error) {
    if (ad) {
        AdView = ad;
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

void Rewarded::ShowAd(RewardAction reward) {
    if (AdView) {
        RewardHandle = std::move(reward);
        if (AdsManagerWrapper* m = AdsManagerWrapper::Instance)
            m->AdShown = true;
        AdLoading = false;
        std::shared_ptr<tw::FullScreenAd> ad = AdView;
        auto flag = rewardFlag_;
        ad->show([flag](const tw::AdReward&) { flag->store(true); });
    }
    if (!AdLoading) {
        AdCount = 0;
        LoadAd();
    }
}

void Rewarded::registerType(tw::TypeRegistry& registry) {
    registry.add<Rewarded>("Rewarded")
        .field("AdUnitID", &Rewarded::AdUnitID)
        .field("AdCount", &Rewarded::AdCount)
        .field("AdLoading", &Rewarded::AdLoading)
        .field("Consent", &Rewarded::Consent)
        .property("AdLoaded", &Rewarded::IsLoaded, &Rewarded::setLoadedIgnored)
        .message("LoadAd", &Rewarded::LoadAd);
}
