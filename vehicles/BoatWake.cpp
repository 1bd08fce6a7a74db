#include "vehicles/BoatWake.h"

#include "platform/anim/ParticleSystem.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void BoatWake::update() {
    tw::Rigidbody* body = gameObject().getComponentInParent<tw::Rigidbody>();
    if (!body) {
        if (!warned_)
            tw::Log::warning("BoatWake on \"" + gameObject().name() + "\": no Rigidbody above it; no wake is drawn");
        warned_ = true;
        return;
    }
    const glm::vec3 v = body->velocity();
    const bool underWay = v.x * v.x + v.z * v.z > minSpeed * minSpeed;
    // The emitters are looked for only when the boat starts or stops: the search builds a list, and
    // nothing on the steady path of a frame should allocate.
    if (shownUnderWay_ && *shownUnderWay_ == underWay)
        return;
    shownUnderWay_ = underWay;
    for (tw::ParticleSystem* p : gameObject().getComponentsInChildren<tw::ParticleSystem>()) {
        if (underWay && !p->isPlaying())
            p->play();
        else if (!underWay && p->isPlaying())
            p->stop();
    }
}

void BoatWake::registerType(tw::TypeRegistry& registry) {
    registry.add<BoatWake>("BoatWake").field("minSpeed", &BoatWake::minSpeed);
}
