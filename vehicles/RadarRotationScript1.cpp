/*
 * Lowers the yaw by reading, changing and writing back the local Euler angles on each unhalted
 * frame.
 */
#include "vehicles/RadarRotationScript1.h"

#include "platform/scene/GameObject.h"
#include "vehicles/PropsHalt.h"

void RadarRotationScript1::update() {
    if (PropsHalt::halted())
        return;
    glm::vec3 e = transform().localEulerAngles();
    e.y -= 3.0f;
    transform().setLocalEulerAngles(e);
}
