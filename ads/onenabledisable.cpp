/*
 * Shows an interstitial and a top banner when its layer is enabled and hides the banners when it
 * is disabled, doing nothing while there is no ads manager.
 */
#include "ads/onenabledisable.h"

#include "ads/AdsManagerWrapper.h"
#include "platform/scene/TypeRegistry.h"

void onenabledisable::onEnable() {
    AdsManagerWrapper* m = AdsManagerWrapper::Instance;
    if (!m)
        return;
    m->ShowInterstitial();
    m->ShowBanner(tw::AdPosition::Top, m->adaptiveSize);
}

void onenabledisable::onDisable() {
    AdsManagerWrapper* m = AdsManagerWrapper::Instance;
    if (!m)
        return;
    m->HideRectBanner();
    m->HideBanner();
}

void onenabledisable::registerType(tw::TypeRegistry& registry) {
    registry.add<onenabledisable>("onenabledisable");
}
