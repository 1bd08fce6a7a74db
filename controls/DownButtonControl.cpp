/*
 * Registers the lowering button with its two inherited references; its tag, key and limit are in
 * the header.
 */
#include "controls/DownButtonControl.h"

#include "platform/scene/TypeRegistry.h"

void DownButtonControl::registerType(tw::TypeRegistry& registry) {
    registry.add<DownButtonControl>("DownButtonControl")
        .field("cameraObject", &DownButtonControl::cameraObject)
        .field("Submarine", &DownButtonControl::Submarine);
}
