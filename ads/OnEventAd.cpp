#include "ads/OnEventAd.h"

#include "ads/AdsManagerWrapper.h"
#include "platform/scene/TypeRegistry.h"

void OnEventAd::onEnable() {
    AdsManagerWrapper* m = AdsManagerWrapper::Instance;
    if (!m)
        return;
    if (type == AdType::Int)
        m->ShowInterstitial();
    else
        m->ShowRectBanner(tw::AdPosition::BottomLeft, tw::AdSize::mediumRectangle());
}

void OnEventAd::onDisable() {
    AdsManagerWrapper* m = AdsManagerWrapper::Instance;
    if (m && type == AdType::RectBanner)
        m->HideRectBanner();
}

void OnEventAd::registerType(tw::TypeRegistry& registry) {
    // "type" names the component itself in scene files, so the field is written "adType" there.
    registry.add<OnEventAd>("OnEventAd").field("adType", &OnEventAd::type);
}
