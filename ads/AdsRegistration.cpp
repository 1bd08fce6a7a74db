/*
 * Enters the folder's component types in the type registry by calling the static registerType of
 * each in a fixed order. A new component type needs its own include and call here, and belongs
 * below the types its fields refer to.
 */
#include "ads/AdsRegistration.h"

#include "ads/ADreward.h"
#include "ads/AdsManagerWrapper.h"
#include "ads/AdsUnitLoader.h"
#include "ads/AppOpen.h"
#include "ads/BannerAd.h"
#include "ads/ConsentAvailability.h"
#include "ads/HrefManager.h"
#include "ads/Interstitial.h"
#include "ads/OnEventAd.h"
#include "ads/Rewarded.h"
#include "ads/RewardedInterPanel.h"
#include "ads/RewardedInterstitial.h"
#include "ads/UnlockCharacterPanel.h"
#include "ads/UserConsentManager.h"
#include "ads/onenabledisable.h"

void registerAds(tw::TypeRegistry& registry) {
    // Formats and panels before the manager, whose fields refer to them.
    Interstitial::registerType(registry);
    Rewarded::registerType(registry);
    RewardedInterstitial::registerType(registry);
    // AdUnitWalk has no call of its own because it is abstract; BannerAd and AppOpen list the
    // fields they inherit from it in their own registration.
    BannerAd::registerType(registry);
    AppOpen::registerType(registry);
    RewardedInterPanel::registerType(registry);
    UnlockCharacterPanel::registerType(registry);
    AdsManagerWrapper::registerType(registry);
    AdsUnitLoader::registerType(registry);
    onenabledisable::registerType(registry);
    OnEventAd::registerType(registry);
    ADreward::registerType(registry);
    UserConsentManager::registerType(registry);
    ConsentAvailability::registerType(registry);
    HrefManager::registerType(registry);
}
