/*
 * Cuts the throttle when the ray ahead meets an island. The slider has to go down together with
 * accel, because VehicleControl resets accel and reads it from the slider again at each physics
 * step, so a change to accel alone would be lost.
 */
#include "vehicles/RayCastBoat.h"

#include "platform/physics/Physics.h"
#include "platform/render/gui/UISlider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "vehicles/VehicleControl.h"

void RayCastBoat::update() {
    std::optional<tw::RaycastHit> hit =
        tw::Physics::raycast(transform().position(), transform().forward(), kLookAhead);
    if (!hit || !hit->gameObject().compareTag("island") || ReverseButtonPressed)
        return;
    VehicleControl* drive = CarControl.get();
    if (!drive)
        return;
    drive->accel = 0.0f;
    if (tw::UISlider* s = drive->slider.get())
        s->setValue(s->minValue);
}

void RayCastBoat::registerType(tw::TypeRegistry& registry) {
    registry.add<RayCastBoat>("RayCastBoat")
        .field("CarControl", &RayCastBoat::CarControl)
        .field("ReverseButtonPressed", &RayCastBoat::ReverseButtonPressed);
}
