#include "ads/RewardedInterstitial.h"

#include "platform/ads/MobileAds.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"

void RewardedInterstitial::update() {
    if (rewardFlag_->exchange(false) && RewardHandle)
        RewardHandle();
}

void RewardedInterstitial::LoadAd() {
    AdsManagerWrapper* m = AdsManagerWrapper::Instance;
    if (!m) {
        tw::Log::debug("RewardedInterstitial: no ads manager; nothing loaded");
        return;
    }
    if (AdCount < 0 || AdCount >= int(AdUnitID.size())) {
        tw::Log::warning("RewardedInterstitial: no ad unit id at index " + std::to_string(AdCount));
        AdLoading = false;
        AdCount = 0;
        return;
    }
    AdView = nullptr;
    AdLoading = true;
    tw::AdRequest request = tw::AdRequest::defaultRequest();
    tw::Ref<RewardedInterstitial> self(this);
    auto queue = m->queue();
    m->sdk().loadRewardedInterstitial(
        AdUnitID[size_t(AdCount)], request,
        [queue, self](std::shared_ptr<tw::FullScreenAd> ad, std::optional<tw::AdError> error) {
            queue->post([self, ad, error] {
                if (RewardedInterstitial* s = self.get())
                    s->OnLoadComplete(ad, error);
            });
        });
}

void RewardedInterstitial::OnLoadComplete(std::shared_ptr<tw::FullScreenAd> ad, std::optional<tw::AdError>) {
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

void RewardedInterstitial::ShowAd(RewardAction reward) {
    if (AdView) {
        RewardHandle = std::move(reward);
        if (AdsManagerWrapper* m = AdsManagerWrapper::Instance)
            m->AdShown = true;
        AdLoading = false;
        std::shared_ptr<tw::FullScreenAd> ad = AdView;
        auto flag = rewardFlag_;
        ad->show([flag](const tw::AdReward&) { flag->store(true); });
    } else if (!AdLoading) {
        LoadAd(); // nothing to show yet: the closing step below then finds this load running
    }
    if (!AdLoading) {
        AdCount = 0;
        LoadAd();
    }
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
        .property("AdLoaded", &RewardedInterstitial::IsLoaded, &RewardedInterstitial::setLoadedIgnored)
        .message("LoadAd", &RewardedInterstitial::LoadAd);
}
