#include "ads/UnlockCharacterPanel.h"

// The panel's reference fields are copied by code defined with these types.
#include "platform/render/text/TextMesh.h"
#include "platform/scene/GameObject.h"

void UnlockCharacterPanel::showAd(AdsManagerWrapper& manager) {
    manager.ShowRewardedVideo(Reward);
}

void UnlockCharacterPanel::registerType(tw::TypeRegistry& registry) {
    registerPanel<UnlockCharacterPanel>(registry, "UnlockCharacterPanel");
}
