#pragma once
// The ad-unit ids of every format as one record (six lists of ids); carries no behaviour.
#include <string>
#include <vector>

#include "platform/scene/FieldCodec.h"

struct AdsUnitModel {
    std::vector<std::string> _inter;
    std::vector<std::string> _rewarded;
    std::vector<std::string> _banner;
    std::vector<std::string> _rectBanner;
    std::vector<std::string> _appOpen;
    std::vector<std::string> _rewardInter;

    static void describe(tw::RecordFields<AdsUnitModel>& f) {
        f.field("_inter", &AdsUnitModel::_inter)
            .field("_rewarded", &AdsUnitModel::_rewarded)
            .field("_banner", &AdsUnitModel::_banner)
            .field("_rectBanner", &AdsUnitModel::_rectBanner)
            .field("_appOpen", &AdsUnitModel::_appOpen)
            .field("_rewardInter", &AdsUnitModel::_rewardInter);
    }
};
