/*
 * Registers the tank and routes "DoDamage" to the inherited wrapper that drops the answer.
 */
#include "enemies/OilTank.h"

#include "platform/scene/TypeRegistry.h"

void OilTank::registerType(tw::TypeRegistry& registry) {
    registry.add<OilTank>("OilTank").message("DoDamage", &OilTank::doDamageMessage);
}
