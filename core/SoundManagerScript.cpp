/*
 * Turns named messages into one-shot sounds on the AudioSource of the same object. Each message
 * method only picks a clip and passes it to playOnce with the field's name for the log; playOnce
 * handles the missing clip and the missing source. The source is looked up again on every call, so
 * no pointer to it is kept between calls.
 */
#include "core/SoundManagerScript.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

// The one place that logs a missing AudioSource; playOnce stays quiet about it, so the log is not
// filled by every shot.
void SoundManagerScript::start() {
    if (auto* source = gameObject().getComponent<tw::AudioSource>())
        source->play();
    else
        tw::Log::debug("SoundManagerScript on \"" + gameObject().name() + "\": no AudioSource; effects stay silent");
}

// The clip is checked before the source, so an unassigned field is logged even on an object
// without an AudioSource.
void SoundManagerScript::playOnce(const tw::AudioClipRef& clip, const char* field) {
    // An unassigned clip, or no source, plays nothing.
    if (clip.empty()) {
        // insert reports true only when the name was not yet in the set, which limits the log to
        // one line per field. The set holds strings, so names are compared by their text and not
        // by pointer.
        if (warnedUnassigned_.insert(field).second)
            tw::Log::debug(std::string("SoundManagerScript: ") + field + " is not set; nothing played");
        return;
    }
    if (auto* source = gameObject().getComponent<tw::AudioSource>())
        source->playOneShot(clip);
}

void SoundManagerScript::Play_Blast_Sound() {
    playOnce(BlastSound, "BlastSound");
}
void SoundManagerScript::Missile_Launch() {
    playOnce(MissileLaunch, "MissileLaunch");
}
void SoundManagerScript::Machine_Gun_Firing() {
    playOnce(MachineGunFiring, "MachineGunFiring");
}
void SoundManagerScript::Sniper_Gun_Firing() {
    playOnce(SniperFireSound, "SniperFireSound");
}
void SoundManagerScript::Play_LevelCompleteSound() {
    playOnce(LevelComplete, "LevelComplete");
}
void SoundManagerScript::Play_LevelFailSound() {
    playOnce(LevelFail, "LevelFail");
}
void SoundManagerScript::Water_Bubbles() {
    playOnce(WaterBubbles, "WaterBubbles");
}
void SoundManagerScript::AK47_Gun_Sound() {
    playOnce(AK47FireSound, "AK47FireSound");
}

// Message names and field names differ: the message Sniper_Gun_Firing plays the clip in
// SniperFireSound. Senders use the message name, while the clip is assigned under the field name.
void SoundManagerScript::registerType(tw::TypeRegistry& registry) {
    registry.add<SoundManagerScript>("SoundManagerScript")
        .field("BlastSound", &SoundManagerScript::BlastSound)
        .field("LevelComplete", &SoundManagerScript::LevelComplete)
        .field("LevelFail", &SoundManagerScript::LevelFail)
        .field("WaterBubbles", &SoundManagerScript::WaterBubbles)
        .field("MissileLaunch", &SoundManagerScript::MissileLaunch)
        .field("MachineGunFiring", &SoundManagerScript::MachineGunFiring)
        .field("SniperFireSound", &SoundManagerScript::SniperFireSound)
        .field("AK47FireSound", &SoundManagerScript::AK47FireSound)
        .message("Play_Blast_Sound", &SoundManagerScript::Play_Blast_Sound)
        .message("Missile_Launch", &SoundManagerScript::Missile_Launch)
        .message("Machine_Gun_Firing", &SoundManagerScript::Machine_Gun_Firing)
        .message("Sniper_Gun_Firing", &SoundManagerScript::Sniper_Gun_Firing)
        .message("Play_LevelCompleteSound", &SoundManagerScript::Play_LevelCompleteSound)
        .message("Play_LevelFailSound", &SoundManagerScript::Play_LevelFailSound)
        .message("Water_Bubbles", &SoundManagerScript::Water_Bubbles)
        .message("AK47_Gun_Sound", &SoundManagerScript::AK47_Gun_Sound);
}
