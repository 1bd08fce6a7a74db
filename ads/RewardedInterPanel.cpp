/*
 * Ends the countdown with a rewarded interstitial that carries Reward, and answers a decline with
 * a plain interstitial that carries none.
 */
#include "ads/RewardedInterPanel.h"

void RewardedInterPanel::showAd(AdsManagerWrapper& manager) {
    manager.ShowRewardedInterStitial(Reward);
}

void RewardedInterPanel::showDeclineAd(AdsManagerWrapper& manager) {
    manager.ShowInterstitial();
}

void RewardedInterPanel::registerType(tw::TypeRegistry& registry) {
    registerPanel<RewardedInterPanel>(registry, "RewardedInterPanel");
}
