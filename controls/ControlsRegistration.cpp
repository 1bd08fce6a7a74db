#include "controls/ControlsRegistration.h"

#include "controls/MultiresolutionObject.h"

void registerControls(tw::TypeRegistry& registry) {
    MultiresolutionObject::registerType(registry);
}
