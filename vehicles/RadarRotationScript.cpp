/*
 * Turns the dish by a fixed angle per unhalted frame, whatever the frame's length.
 */
#include "vehicles/RadarRotationScript.h"

#include "platform/scene/GameObject.h"
#include "vehicles/PropsHalt.h"

void RadarRotationScript::update() {
    if (!PropsHalt::halted())
        transform().rotate(glm::vec3(0, 0, 1), -3.0f, tw::Space::Self);
}
