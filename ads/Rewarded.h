#pragma once
// The rewarded-video format of the ads manager. Like the interstitial it keeps one loaded ad, walks its
// unit ids on failures and reloads after every show; the reward reaches the caller's action on the main
// thread in the frame after the SDK's report, and never for an ad closed before the reward was earned.
#include "ads/RewardedFormat.h"

namespace tw {
class TypeRegistry;
} // namespace tw

class Rewarded : public RewardedFormat {
public:
    Rewarded() : RewardedFormat("Rewarded", true) {}

    void ShowAd(RewardAction reward);

    static void registerType(tw::TypeRegistry& registry);

protected:
    void requestAd(tw::MobileAds& sdk, const std::string& unitId, const tw::AdRequest& request, LoadDone done) override;
};
