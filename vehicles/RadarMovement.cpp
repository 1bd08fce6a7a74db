/*
 * Turns a prop by fixed angles on each update(), with no frame time in them, so its speed follows
 * the frame rate. The flags combine: clock and anticlock together give -19.6 degrees about y.
 */
#include "vehicles/RadarMovement.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void RadarMovement::update() {
    tw::Transform& t = transform();
    if (clock)
        t.rotate(glm::vec3(0, 1, 0), 0.4f, tw::Space::Self);
    if (anticlock)
        t.rotate(glm::vec3(0, 1, 0), -20.0f, tw::Space::Self);
    if (backFan)
        t.rotate(glm::vec3(1, 0, 0), 20.0f, tw::Space::Self);
}

void RadarMovement::registerType(tw::TypeRegistry& registry) {
    registry.add<RadarMovement>("RadarMovement")
        .field("clock", &RadarMovement::clock)
        .field("anticlock", &RadarMovement::anticlock)
        .field("backFan", &RadarMovement::backFan);
}
