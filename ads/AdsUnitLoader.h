#pragma once
// Holds an AdsUnitModel and the text it would be read from; ReteriveAdIds does nothing. The ids the
// formats use come from the deployment settings (see AdsManagerWrapper).
#include <string>

#include "ads/AdsUnitModel.h"
#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
}

class AdsUnitLoader : public tw::Behaviour {
public:
    AdsUnitModel _model;
    std::string AdsIdsData;

    void ReteriveAdIds() {}
    static void registerType(tw::TypeRegistry& registry);
};
