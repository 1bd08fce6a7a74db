/*
 * Switches a fighter between following its route and chasing the player's aircraft, by distance
 * alone. Each update() picks one mode and sets both the route follower and the launcher to match,
 * so no mode has to be remembered between frames. Without an aircraft it returns early and leaves
 * route and launcher as they were.
 */
#include "vehicles/TestPlaneFollowScript.h"

#include <glm/glm.hpp>

#include "enemies/EnmeyFiringScript.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void TestPlaneFollowScript::setRoute(bool on) {
    // The route follower belongs to the wildlife folder; it is reached by its type name.
    tw::Component* route = gameObject().getComponent("Way_Points");
    // The cast is valid only once isBehaviour() has confirmed the type; an object without a route
    // follower is left alone.
    if (route && route->isBehaviour())
        static_cast<tw::Behaviour*>(route)->setEnabled(on);
}

void TestPlaneFollowScript::update() {
    tw::GameObject* plane = Plane.get();
    if (!plane) {
        if (!warned_)
            tw::Log::warning("TestPlaneFollowScript on \"" + gameObject().name() + "\": no Plane to chase");
        warned_ = true;
        return;
    }
    EnmeyFiringScript* launcher = gameObject().getComponent<EnmeyFiringScript>();
    tw::Transform& t = transform();
    const glm::vec3 player = plane->transform().position();
    const float d = glm::distance(player, t.position());
    if (d > kNear && d < kFar) {
        setRoute(false);
        if (launcher)
            launcher->StartFiring = d > 30.0f;
        const float dt = engine().time().deltaTime();
        // Not normalised: its length is the distance d. It keeps its last value while the fighter
        // is back on its route.
        targetDir = player - t.position();
        t.setRotation(tw::lookRotation(tw::rotateTowards(t.forward(), targetDir, kTurnRate * dt)));
        tw::Random& random = tw::Random::global();
        const glm::vec3 jitter(float(random.range(-kJitter, kJitter)), float(random.range(-kJitter, kJitter)),
                               float(random.range(-kJitter, kJitter)));
        // The step is capped, so the jitter changes the direction of the move and not its speed:
        // at 60 frames a second the fighter moves at most 5 / 60, about 0.083 units a frame.
        t.setPosition(tw::moveTowards(t.position(), player + jitter, kCloseSpeed * dt));
    } else {
        setRoute(true);
        if (launcher)
            launcher->StartFiring = false;
    }
}

void TestPlaneFollowScript::registerType(tw::TypeRegistry& registry) {
    registry.add<TestPlaneFollowScript>("TestPlaneFollowScript").field("Plane", &TestPlaneFollowScript::Plane);
}
