#pragma once
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

/// The crash of the player's drone or aircraft. Entering a trigger contact with an object tagged "water",
/// "Plane" or "EnemyFighter", or colliding with one tagged "water" or "Plane", blows the craft up: the
/// `DestroyBlast` at the craft, "setBlast" to "GameController", "Play_Blast_Sound" to "SoundManager",
/// health 0, the endless water ("inifinteWater" on "InfiteWater") stopped, the craft's control switched off
/// on `PlaneHead` (BirdController after a trigger contact, FlightScript after a collision), its body
/// `PlaneObj` removed (and, for a trigger contact, the object touched), and 3 s of game time later the
/// scene freezes (time scale 0). A craft blows up once; contacts after the first crash are ignored.
class DroneBlast : public tw::Behaviour {
public:
    tw::ObjectRef DestroyBlast; // blast effect template
    tw::ObjectRef PlaneHead;    // carries the craft's control component
    tw::ObjectRef PlaneObj;     // the craft's body

    static constexpr float kFreezeDelay = 3.0f; // seconds of game time from the crash to the freeze

    void onTriggerEnter(tw::Collider& other) override;
    void onCollisionEnter(const tw::Collision& collision) override;
    /// Waits 3 s of game time, then sets the time scale to 0.
    tw::Routine StopTime();
    /// Waits 1 s; nothing starts it.
    tw::Routine gameovercall();

    bool crashed() const { return crashed_; }
    const glm::vec3& lastTouched() const { return explosionPos; }

    static void registerType(tw::TypeRegistry& registry);

private:
    /// Steps 1 to 6 of a crash, common to both kinds of contact.
    void blowUp(tw::GameObject& touched);
    void disableOnHead(const char* typeName);

    glm::vec3 explosionPos{0.0f};
    bool crashed_ = false;
};
