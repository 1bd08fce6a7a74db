/*
 * Carries the radar along with the followed aircraft and turns its marker to the aircraft's yaw.
 * start() looks the marker up by name once, and update() then works through the two refs on each
 * frame. An empty marker ref costs just the heading, while an empty aircraft ref leaves the radar
 * where it is.
 */
#include "vehicles/RadarController.h"

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void RadarController::start() {
    AircraftIdSprite.reset(engine().scene().find("planeId"));
    if (!AircraftIdSprite)
        tw::Log::warning("RadarController on \"" + gameObject().name() + "\": no \"planeId\" marker, the radar shows no heading");
}

void RadarController::update() {
    tw::GameObject* aircraft = AircraftModel.get();
    if (!aircraft) {
        if (!warned_)
            tw::Log::warning("RadarController on \"" + gameObject().name() + "\": no aircraft to follow");
        // Stays set after the first miss, so the log gets one warning however many frames pass
        // without an aircraft.
        warned_ = true;
        return;
    }
    const glm::vec3 at = aircraft->transform().position();
    tw::Transform& t = transform();
    t.setPosition(glm::vec3(at.x, t.position().y, at.z));
    if (tw::GameObject* marker = AircraftIdSprite.get())
        marker->transform().setLocalEulerAngles(glm::vec3(0.0f, 0.0f, aircraft->transform().eulerAngles().y));
}

void RadarController::registerType(tw::TypeRegistry& registry) {
    registry.add<RadarController>("RadarController")
        .field("AircraftModel", &RadarController::AircraftModel)
        .field("AircraftIdSprite", &RadarController::AircraftIdSprite);
}
