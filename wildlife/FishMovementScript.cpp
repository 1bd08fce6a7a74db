/*
 * Draws a drift vector at start and adds up the fish's age step by step.
 */
#include "wildlife/FishMovementScript.h"

#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

void FishMovementScript::start() {
    tw::Random& rng = tw::Random::global();
    // Whole-number draws leave out the upper bound, so x and y each lie in -359 to 358.
    speed = glm::vec3(float(rng.range(-359, 359)), float(rng.range(-359, 359)), 0.0f);
    timing = 0.0f;
}

void FishMovementScript::fixedUpdate() { timing += engine().time().fixedDeltaTime(); }

void FishMovementScript::registerType(tw::TypeRegistry& registry) {
    registry.add<FishMovementScript>("FishMovementScript")
        .message("ChangeDirection", &FishMovementScript::ChangeDirection);
}
