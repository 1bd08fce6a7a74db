#pragma once
// The rewarded-interstitial format of the ads manager: as the rewarded video, except that it is not loaded
// at initialisation but on first use: a show with nothing loaded starts a load, and so does asking
// IsAdAvailable() while idle.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsManagerWrapper.h"
#include "platform/ads/AdRequest.h"
#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
class FullScreenAd;
} // namespace tw

class RewardedInterstitial : public tw::Behaviour {
public:
    std::shared_ptr<tw::FullScreenAd> AdView;
    std::vector<std::string> AdUnitID;
    int AdCount = 0;
    bool AdLoading = false;
    bool Consent = true;
    RewardAction RewardHandle;

    void update() override;
    void LoadAd();
    void ShowAd(RewardAction reward);
    /// Whether an ad is loaded; when not, starts a load unless one is running.
    bool IsAdAvailable();
    bool IsLoaded() const { return AdView != nullptr; }
    void setLoadedIgnored(bool) {}
    bool isRewarded() const { return rewardFlag_->load(); }

    static void registerType(tw::TypeRegistry& registry);

private:
    void OnLoadComplete(std::shared_ptr<tw::FullScreenAd> ad, std::optional<tw::AdError> error);
    std::shared_ptr<std::atomic<bool>> rewardFlag_ = std::make_shared<std::atomic<bool>>(false);
};
