#include "ads/RewardedInterPanel.h"

// The panel's reference fields are copied by code defined with these types.
#include "platform/render/text/TextMesh.h"
#include "platform/scene/GameObject.h"

void RewardedInterPanel::showAd(AdsManagerWrapper& manager) {
    manager.ShowRewardedInterStitial(Reward);
}

void RewardedInterPanel::showDeclineAd(AdsManagerWrapper& manager) {
    manager.ShowInterstitial();
}

void RewardedInterPanel::registerType(tw::TypeRegistry& registry) {
    registerPanel<RewardedInterPanel>(registry, "RewardedInterPanel");
}
