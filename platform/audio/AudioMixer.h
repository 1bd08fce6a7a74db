#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"

namespace tw {

/// Voices by id: 0 is "no voice"; ids are never reused within a mixer, so a stale id just answers "not
/// playing".
using VoiceId = int;

/// What plays sound: the SDL_mixer device or, headless, a recorder. Every voice has the volume its source
/// asks for; what is heard is that volume times the mixer's master volume, so master 0 silences every voice
/// at once, including voices started while it is 0.
class AudioMixer {
public:
    virtual ~AudioMixer() = default;

    /// True when sound reaches a device (false for the null mixer).
    virtual bool hasDevice() const = 0;

    /// Starts `clip` (it is copied or kept alive as needed). `volume` 0..1, `pitch` > 0 (1 normal; it also
    /// changes the speed). Returns the new voice, or 0 when nothing could play (no free channel).
    virtual VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void stopAll() = 0;
    /// Holds a voice where it is (paused = true) or lets it go on.
    virtual void setPaused(VoiceId voice, bool paused) = 0;
    /// The source's volume of a voice, 0..1 (before the master volume).
    virtual void setVolume(VoiceId voice, float volume) = 0;
    /// Sounding or paused, not stopped and not run out.
    virtual bool isPlaying(VoiceId voice) const = 0;
    virtual bool isPaused(VoiceId voice) const = 0;

    /// 0..1, applied to every voice.
    virtual void setMasterVolume(float volume) = 0;
    virtual float masterVolume() const = 0;

    /// Once a frame: applies volumes to the device and forgets finished voices.
    virtual void update() {}
};

} // namespace tw
