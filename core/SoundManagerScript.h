#pragma once
// The mission's shared sound effects, on the scene object "SoundManager" beside an AudioSource. Weapons,
// missiles, mines and drones send a message by name; each plays its clip once on the source, on top of
// the source's own (background) clip and of earlier effects. Everything goes through the master volume,
// so effects asked for while the game is halted are silent.
#include <set>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"

namespace tw {
class TypeRegistry;
}

class SoundManagerScript : public tw::Behaviour {
public:
    tw::AudioClipRef BlastSound;
    tw::AudioClipRef LevelComplete;
    tw::AudioClipRef LevelFail;
    tw::AudioClipRef WaterBubbles;
    tw::AudioClipRef MissileLaunch;
    tw::AudioClipRef MachineGunFiring;
    tw::AudioClipRef SniperFireSound;
    tw::AudioClipRef AK47FireSound;

    /// Starts the source's own clip (the scene's background sound).
    void start() override;

    void Play_Blast_Sound();
    void Missile_Launch();
    void Machine_Gun_Firing();
    void Sniper_Gun_Firing();
    void Play_LevelCompleteSound();
    void Play_LevelFailSound();
    void Water_Bubbles();
    void AK47_Gun_Sound();

    static void registerType(tw::TypeRegistry& registry);

private:
    /// Plays `clip` once; an unassigned clip plays nothing and says so once per field.
    void playOnce(const tw::AudioClipRef& clip, const char* field);

    std::set<std::string> warnedUnassigned_;
};
