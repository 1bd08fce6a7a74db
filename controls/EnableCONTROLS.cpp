/*
 * At scene start it switches the referenced object off through HudShow, which only logs when the
 * reference is empty.
 */
#include "controls/EnableCONTROLS.h"

#include "controls/HudShow.h"
#include "platform/scene/TypeRegistry.h"

void EnableCONTROLS::start() {
    HudShow::set(FireButton, false, "EnableCONTROLS", "FireButton");
}

void EnableCONTROLS::registerType(tw::TypeRegistry& registry) {
    registry.add<EnableCONTROLS>("EnableCONTROLS").field("FireButton", &EnableCONTROLS::FireButton);
}
