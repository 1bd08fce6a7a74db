#pragma once
// The countdown panel before a rewarded interstitial: while shown, its line counts "Ads Starting in 5 sec"
// down to 1 in real time (unaffected by the time scale) and then shows the ad with the reward the ads
// manager gave it. Its decline button shows a plain interstitial instead.
#include "ads/CountdownPanel.h"

class RewardedInterPanel : public CountdownPanel {
public:
    static void registerType(tw::TypeRegistry& registry);

protected:
    void showAd(AdsManagerWrapper& manager) override;
    void showDeclineAd(AdsManagerWrapper& manager) override;
};
