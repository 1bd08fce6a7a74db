/*
 * Computes a boat's height and roll afresh each frame from the game clock and the height kept by
 * start(), so errors do not add up.
 */
#include "vehicles/Boat.h"

#include <cmath>

#include "core/Constants.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void Boat::start() { orgY = transform().position().y; }

void Boat::update() {
    if (Constants::isGameZoom)
        return;
    const float t = float(engine().time().time());
    glm::vec3 p = transform().position();
    // With waveSpeed 1 the crest comes at t = 1.57, 0.2 above rest.
    p.y = orgY + moveDis * std::sin(t * waveSpeed);
    transform().setPosition(p);
    glm::vec3 e = transform().localEulerAngles();
    e.z = std::sin(t * waveSpeed + 1.5f) * 3.0f;
    transform().setLocalEulerAngles(e);
}

void Boat::registerType(tw::TypeRegistry& registry) {
    registry.add<Boat>("Boat").field("waveSpeed", &Boat::waveSpeed);
}
