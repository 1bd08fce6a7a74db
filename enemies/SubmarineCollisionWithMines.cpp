/*
 * Turns one touch of a deadly object into the submarine's death sequence. onCollisionEnter filters
 * by tag, chooses where the blast goes, slows the engine clock, spawns the explosions and messages
 * two scene objects found by name. ResetTime, the routine it starts, later restores the clock.
 */
#include "enemies/SubmarineCollisionWithMines.h"

#include <glm/gtc/quaternion.hpp>

#include "core/Constants.h"
#include "platform/core/Log.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

bool SubmarineCollisionWithMines::fatal(std::string_view tag) {
    // The match is exact and case-sensitive, so "Mine" would not count.
    for (std::string_view t : {"mine", "FishingBoat", "NavyShip", "RescueBoat", "WoodenBoat", "Yacht"})
        if (tag == t)
            return true;
    return false;
}

void SubmarineCollisionWithMines::onCollisionEnter(const tw::Collision& collision) {
    tw::GameObject* other = collision.gameObject;
    if (!other || !fatal(other->tag()))
        return;
    // With no contact reported, the blast falls back to the other object's position, and the zero
    // normal cancels the offset.
    glm::vec3 p = other->transform().position();
    glm::vec3 n(0.0f);
    if (!collision.contacts.empty()) {
        p = collision.contacts[0].point;
        n = collision.contacts[0].normal;
    }
    engine().time().setTimeScale(kSlowMotion);
    tw::Scene& scene = engine().scene();
    tw::GameObject* first = nullptr;
    if (tw::GameObject* tmpl = explosion.get()) {
        for (int i = 0; i < 3; ++i) {
            tw::GameObject* blast = scene.instantiate(*tmpl, p + n * kExplosionOffset, glm::quat(1, 0, 0, 0));
            if (!first)
                first = blast;
        }
    } else {
        tw::Log::warning("\"" + gameObject().name() + "\": no explosion template; the blast is not shown");
    }
    startRoutine(ResetTime());
    if (tw::GameObject* hub = scene.find("Broadcaster"))
        hub->sendMessage("MineHitCollision");
    if (tw::GameObject* sound = scene.find("SoundManager"))
        sound->sendMessage("Play_Blast_Sound");
    if (first)
        scene.destroy(first, kExplosionSeconds);
    scene.destroy(other);
}

// The health is cleared before the wait, so that change does not sit out the slow motion. The wait
// counts game time: at scale 0.1, 0.2 s lasts about 2 s of real time.
tw::Routine SubmarineCollisionWithMines::ResetTime() {
    Constants::playerHealth = 0.0f;
    co_await tw::wait(kSlowSeconds);
    engine().time().setTimeScale(1.0f);
}

void SubmarineCollisionWithMines::registerType(tw::TypeRegistry& registry) {
    using S = SubmarineCollisionWithMines;
    registry.add<S>("SubmarineCollisionWithMines")
        .field("explosion", &S::explosion)
        .routine("ResetTime", &S::ResetTime);
}
