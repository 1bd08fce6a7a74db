/*
 * Registers the raise button with its two scene fields, which the class inherits rather than
 * declares.
 */
#include "controls/UPButtonControl.h"

#include "platform/scene/TypeRegistry.h"

void UPButtonControl::registerType(tw::TypeRegistry& registry) {
    registry.add<UPButtonControl>("UPButtonControl")
        .field("cameraObject", &UPButtonControl::cameraObject)
        .field("Submarine", &UPButtonControl::Submarine);
}
