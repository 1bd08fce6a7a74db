/*
 * Steers a missile, flies it and settles what its impact does. update() turns the transform toward
 * the target or drops the target, and fixedUpdate() makes a velocity from that same transform's
 * forward, so the rotation is what links the two. onCollisionEnter() sorts contacts into tagged
 * vessels, which go at the first hit, and hit-counted targets, which hitCounted() handles; other
 * contacts leave the missile flying.
 */
#include "weapons/MissileTrajectory.h"
#include "weapons/HitMarker.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "enemies/HitCounter.h"
#include "wildlife/Way_Points.h"

void MissileTrajectory::start() {
    tw::Scene& scene = engine().scene();
    FrontViewCam.reset(scene.find("FrontViewCamera"));
    FrontCam.reset(FrontViewCam ? FrontViewCam->getComponent<tw::Camera>() : nullptr);
    // Booked before the camera is tested, so a missile without a front camera still expires.
    scene.destroy(&gameObject(), kLifetime);
    // Replaces the rotation the launcher gave the missile, so its first heading is the camera's
    // and not the launcher's.
    if (tw::Camera* cam = FrontCam.get())
        transform().setRotation(cam->transform().rotation());
    else
        warn_(gameObject(), "no camera on \"FrontViewCamera\": the missile keeps the heading it was made with");
}

void MissileTrajectory::update() {
    tw::GameObject* target = Target.get();
    if (!target)
        return;
    tw::Transform& t = transform();
    const glm::vec3 toTarget = target->transform().position() - t.position();
    // The share of the remaining angle turned in this frame: Damping 3 at 0.02 s gives 0.06. The
    // clamp matters in long frames, where 0.5 s would give 1.5 and swing past the target.
    const float fraction = tw::clamp01(engine().time().deltaTime() * Damping);
    // A zero vector has no direction to look along, so the rotation is kept when both positions
    // coincide.
    if (glm::dot(toTarget, toTarget) > 0.0f)
        t.setRotation(glm::slerp(t.rotation(), tw::lookRotation(toTarget), fraction));

    const float distance = glm::length(toTarget);
    // Avoids dividing by a length near zero. The zero direction makes the dot product below 0, so
    // with the default threshold of 0.5 a target at the same spot is dropped.
    const glm::vec3 direction = distance < kSameSpotDistance ? glm::vec3(0.0f) : toTarget / distance;
    // Tested after this frame's turn. With a fraction of 0.06, a target 62 degrees off is about 58
    // degrees off after it (cosine 0.53) and is kept; one at 70 is still about 66 off (0.41) and
    // is lost.
    if (TargetLockDirection > glm::dot(direction, t.forward()))
        Target.reset(nullptr); // lost for good: there is no re-lock
}

void MissileTrajectory::fixedUpdate() {
    tw::Rigidbody* body = gameObject().getComponent<tw::Rigidbody>();
    if (!body) {
        warn_(gameObject(), "no Rigidbody: the missile does not fly");
        return;
    }
    const float h = engine().time().deltaTime();
    glm::vec3 velocity = transform().forward() * Speed * h;
    tw::Random& random = tw::Random::global();
    // The jitter is added after the scaling by h, so Noise bounds it directly in velocity units.
    // The velocity is built anew in each step, so earlier jitter does not add up in it.
    velocity.x += random.range(-Noise.x, Noise.x);
    velocity.y += random.range(-Noise.y, Noise.y);
    velocity.z += random.range(-Noise.z, Noise.z);
    body->setVelocity(velocity);
    // Speed grows after it was used, so the gain shows from the next step on. With the defaults it
    // starts at SpeedMax and stays there.
    if (Speed < SpeedMax)
        Speed += SpeedMult * h;
}

void MissileTrajectory::onCollisionEnter(const tw::Collision& collision) {
    // A missile already marked for removal may report another contact; this keeps it to one
    // counted hit.
    if (gameObject().destroyPending() || !collision.collider)
        return;
    tw::GameObject& struck = collision.collider->gameObject();
    const bool wooden = struck.compareTag("WoodenBoat");
    // The tags decide before any HitCounter is looked for, so a vessel with one of them is removed
    // by a single missile even if it also carries a counter.
    if (!struck.compareTag("Yacht") && !wooden && !struck.compareTag("RescueBoat") &&
        !struck.compareTag("NavyShip") && !struck.compareTag("FishingBoat") && !struck.compareTag("Heli")) {
        if (HitCounter* target = struck.getComponentInParent<HitCounter>())
            hitCounted(*target, collision);
        return;
    }

    tw::Scene& scene = engine().scene();
    explode(collision);
    if (wooden) {
        scene.destroy(&struck);
    } else if (Way_Points* vessel = struck.getComponentInParent<Way_Points>()) {
        scene.destroy(&vessel->gameObject());
    } else {
        // A vessel or aircraft that follows no path (a chased helicopter, a ship moved by its own drive)
        // is removed whole: the scene root it belongs to.
        tw::Transform* root = &struck.transform();
        // Climbs until no parent is left: for a collider under a hull under a ship, the ship goes.
        // Whatever else hangs below that root goes with it.
        while (root->parent())
            root = root->parent();
        scene.destroy(&root->gameObject());
    }
    scene.destroy(&gameObject());
}

void MissileTrajectory::hitCounted(HitCounter& target, const tw::Collision& collision) {
    tw::Scene& scene = engine().scene();
    // True means this hit destroys the target. Otherwise only the effect is placed, and the
    // missile is spent in both cases.
    if (target.DoDamage()) {
        explode(collision);
        scene.destroy(&target.gameObject());
    } else if (!WeaponSupport::placeEffect(scene, explosion, contactPoint(collision), glm::quat(1, 0, 0, 0),
                                           WeaponSupport::kBlastSeconds)) {
        warn_(gameObject(), "no explosion template: the hit shows no explosion");
    }
    scene.destroy(&gameObject());
}

glm::vec3 MissileTrajectory::contactPoint(const tw::Collision& collision) const {
    if (collision.contacts.empty())
        return transform().position();
    // A contact at height 2 with a normal pointing straight up puts the effect at height 7.
    return collision.contacts.front().point + collision.contacts.front().normal * kExplosionOffset;
}

// Serves kills only, both of tagged vessels and of counted targets. A hit the target survives does
// not come here and so sends no report, blast sound or hit marker.
void MissileTrajectory::explode(const tw::Collision& collision) {
    tw::Scene& scene = engine().scene();
    if (!WeaponSupport::placeEffect(scene, explosion, contactPoint(collision), glm::quat(1, 0, 0, 0),
                                    WeaponSupport::kBlastSeconds))
        warn_(gameObject(), "no explosion template: the kill shows no explosion");
    WeaponSupport::sendTo(scene, "Broadcaster", "ObjectDestroyed");
    WeaponSupport::sendTo(scene, "SoundManager", "Play_Blast_Sound");
    HitMarker::report(scene, HitMarker::Kind::Body);
}

void MissileTrajectory::registerType(tw::TypeRegistry& registry) {
    using M = MissileTrajectory;
    registry.add<M>("MissileTrajectory")
        .field("explosion", &M::explosion)
        .field("Target", &M::Target)
        .field("Damping", &M::Damping)
        .field("Speed", &M::Speed)
        .field("SpeedMax", &M::SpeedMax)
        .field("SpeedMult", &M::SpeedMult)
        .field("Noise", &M::Noise)
        .field("TargetLockDirection", &M::TargetLockDirection)
        .field("DistanceLock", &M::DistanceLock)
        .field("DurationLock", &M::DurationLock)
        .field("Seeker", &M::Seeker)
        .field("LifeTime", &M::LifeTime);
}
