#pragma once
// The rewarded-interstitial format of the ads manager: as the rewarded video, except that it is not loaded
// at initialisation but on first use: a show with nothing loaded starts a load, and so does asking
// IsAdAvailable() while idle.
#include "ads/RewardedFormat.h"

namespace tw {
class TypeRegistry;
} // namespace tw

class RewardedInterstitial : public RewardedFormat {
public:
    RewardedInterstitial() : RewardedFormat("RewardedInterstitial", false) {}

    void ShowAd(RewardAction reward);
    /// Whether an ad is loaded; when not, starts a load unless one is running.
    bool IsAdAvailable();

    static void registerType(tw::TypeRegistry& registry);

protected:
    void requestAd(tw::MobileAds& sdk, const std::string& unitId, const tw::AdRequest& request, LoadDone done) override;
};
