/*
 * Steps an object along its own z axis each frame, undoing the previous step during contact.
 */
#include "enemies/CollisionScript.h"

#include "platform/scene/GameObject.h"

void CollisionScript::update() {
    tw::Transform& t = transform();
    if (isColliding)
        t.setPosition(lastPosition);
    else
        lastPosition = t.position();
    t.translate({0.0f, 0.0f, 1.0f}, tw::Space::Self);
}
