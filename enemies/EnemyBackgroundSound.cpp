/*
 * Measures the distance to Target each frame; without a Target the last value stays.
 */
#include "enemies/EnemyBackgroundSound.h"

#include <glm/glm.hpp>

#include "platform/scene/GameObject.h"

void EnemyBackgroundSound::update() {
    if (tw::GameObject* target = Target.get())
        distance_ = glm::distance(transform().position(), target->transform().position());
}
