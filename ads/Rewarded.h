#pragma once
// The rewarded-video format of the ads manager. Like the interstitial it keeps one loaded ad, walks its
// unit ids on failures and reloads after every show. The SDK's earned-reward call-back (on the ad thread)
// only sets a flag; this component's update turns the flag into the caller's reward action on the main
// thread, in the frame after the report. An ad closed before the reward was earned runs nothing.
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

class Rewarded : public tw::Behaviour {
public:
    std::shared_ptr<tw::FullScreenAd> AdView;
    std::vector<std::string> AdUnitID;
    int AdCount = 0;
    bool AdLoading = false;
    bool Consent = true;
    RewardAction RewardHandle; // the caller's reward for the ad being shown

    void update() override;
    void LoadAd();
    void ShowAd(RewardAction reward);
    bool IsLoaded() const { return AdView != nullptr; }
    void setLoadedIgnored(bool) {}
    /// The SDK reported the reward and it has not been delivered yet.
    bool isRewarded() const { return rewardFlag_->load(); }

    static void registerType(tw::TypeRegistry& registry);

private:
    void OnLoadComplete(std::shared_ptr<tw::FullScreenAd> ad, std::optional<tw::AdError> error);
    // Shared with the SDK's call-back, which may run after this component is gone.
    std::shared_ptr<std::atomic<bool>> rewardFlag_ = std::make_shared<std::atomic<bool>>(false);
};
