/*
 * Runs a fish's wander as a loop between the physics step and a tween: fixedUpdate starts a glide
 * when DefinePosition is clear, the glide's end calls ChangeDirection, and that clears the flag
 * again. Each step also ages the fish and tests whether it should be removed.
 */
#include "wildlife/BlackFishMovement.h"

#include <glm/glm.hpp>

#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"

void BlackFishMovement::start() {
    DefinePosition = false;
    ObjectDestroyMsgSent = false;
    timing = 0.0f;
    PLayer = engine().scene().find("PlayerPlane");
}

void BlackFishMovement::fixedUpdate() {
    timing += engine().time().fixedDeltaTime();
    if (!DefinePosition) {
        // Raised along with the glide, so the steps that follow leave the running tween alone.
        DefinePosition = true;
        tw::Random& rng = tw::Random::global();
        target = glm::vec3(float(rng.range(-100, 100)), 0.0f, float(rng.range(0, 359)));
        transform().lookAt(target);
        tw::Tweens::of(engine())
            .moveTo(gameObject(), target, kWanderSeconds)
            .ease(tw::Ease::easeInOutSine)
            .onComplete(gameObject(), "ChangeDirection");
    }
    tw::GameObject* player = PLayer.get();
    // Without a player object this test never removes the fish. The age condition spares a fish
    // that starts out beyond the distance limit.
    if (player && !ObjectDestroyMsgSent && timing > kMinAge &&
        glm::distance(player->transform().position(), transform().position()) > kMaxDistance) {
        // The flag makes this request once only, even if another step runs before the object is
        // gone.
        ObjectDestroyMsgSent = true;
        DestroyObject();
    }
}

void BlackFishMovement::ChangeDirection() {
    tw::Random& rng = tw::Random::global();
    target = glm::vec3(float(rng.range(-359, 359)), float(rng.range(-359, 359)), 0.0f);
    transform().lookAt(target);
    tw::Tweens::of(engine()).moveTo(gameObject(), target, kTurnSeconds).ease(tw::Ease::easeInOutSine);
    DefinePosition = false;
}

void BlackFishMovement::DestroyObject() { engine().scene().destroy(&gameObject()); }

void BlackFishMovement::registerType(tw::TypeRegistry& registry) {
    using B = BlackFishMovement;
    registry.add<B>("BlackFishMovement")
        .message("ChangeDirection", &B::ChangeDirection)
        .message("DestroyObject", &B::DestroyObject);
}
