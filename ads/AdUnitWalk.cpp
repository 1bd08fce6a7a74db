/*
 * Steps a format through its ad-unit ids and resets it to idle when none is left.
 */
#include "ads/AdUnitWalk.h"

#include "platform/core/Log.h"

AdsManagerWrapper* AdUnitWalk::beginLoad() {
    AdsManagerWrapper* m = AdsManagerWrapper::Instance;
    if (!m) {
        tw::Log::debug(std::string(formatName_) + ": no ads manager; nothing loaded");
        return nullptr;
    }
    if (AdCount < 0 || AdCount >= int(AdUnitID.size())) {
        tw::Log::warning(std::string(formatName_) + ": no ad unit id at index " + std::to_string(AdCount));
        AdLoading = false;
        AdCount = 0;
        return nullptr;
    }
    return m;
}

bool AdUnitWalk::loadNextUnit() {
    // With three ids, a failure at index 1 loads index 2; a failure at index 2 returns to index 0
    // and loads nothing.
    if (AdCount < int(AdUnitID.size()) - 1) {
        ++AdCount;
        LoadAd();
        return true;
    }
    AdLoading = false;
    AdCount = 0;
    return false;
}

void AdUnitWalk::restartWalk() {
    AdCount = 0;
    LoadAd();
}
