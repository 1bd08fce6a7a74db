/*
 * Registers the loader's record, its text and its one message under the names used for them in
 * code.
 */
#include "ads/AdsUnitLoader.h"

#include "platform/scene/TypeRegistry.h"

void AdsUnitLoader::registerType(tw::TypeRegistry& registry) {
    registry.add<AdsUnitLoader>("AdsUnitLoader")
        .field("_model", &AdsUnitLoader::_model)
        .field("AdsIdsData", &AdsUnitLoader::AdsIdsData)
        .message("ReteriveAdIds", &AdsUnitLoader::ReteriveAdIds);
}
