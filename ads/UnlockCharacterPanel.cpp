/*
 * Ends the countdown with a rewarded video; a decline shows no ad, as the base class default
 * stands.
 */
#include "ads/UnlockCharacterPanel.h"

void UnlockCharacterPanel::showAd(AdsManagerWrapper& manager) {
    manager.ShowRewardedVideo(Reward);
}

void UnlockCharacterPanel::registerType(tw::TypeRegistry& registry) {
    registerPanel<UnlockCharacterPanel>(registry, "UnlockCharacterPanel");
}
