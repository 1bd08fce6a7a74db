#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"

namespace tw {

class AudioService;

/// Plays sound clips at an object. Its own clip (`clip`, optionally looping) plays with play()/stop();
/// one-shots play on top of it and of each other, neither cutting off nor restarting anything. Everything
/// is scaled by the engine's master volume, so volume 0 silences all sources at once. Without a sound
/// device (headless) the null mixer keeps a record of what played, for tests.
///
/// A clip that is not assigned plays nothing; a clip name the audio service does not know plays nothing
/// and logs one line. Disabling or destroying the source stops all it plays.
class AudioSource : public Behaviour {
public:
    AudioClipRef clip;
    bool loop = false;
    bool playOnAwake = true; // play the own clip whenever the source becomes enabled
    float volume = 1.0f;     // 0..1, before the master volume; changes reach playing sounds within the frame
    float pitch = 1.0f;      // playback rate, 1 normal (0.05..3)
    bool mute = false;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    /// Starts the own clip from its beginning (restarting it if it plays).
    void play();
    /// Stops the own clip and every one-shot of this source.
    void stop();
    void pause();
    void unPause();
    /// The own clip is sounding (not paused, not ended). One-shots do not count.
    bool isPlaying() const;
    /// Plays `clip` once on top of whatever plays; `volumeScale` multiplies this source's volume.
    void playOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);
    void playOneShot(const std::string& clipName, float volumeScale = 1.0f);
    /// One-shots of this source still sounding.
    int oneShotsPlaying() const;

    /// The mixer voice of the own clip (0 when none), for tests and tools.
    VoiceId voice() const { return voice_; }

    /// Pushes the current volume to this source's voices and forgets ended one-shots (the service calls it
    /// once a frame).
    void syncVoices();

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    AudioService* service() const;
    float level() const;

    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
    bool warnedNoService_ = false;
};

} // namespace tw
