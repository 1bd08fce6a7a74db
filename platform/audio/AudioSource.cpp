/*
 * Turns a component's settings into voices of the audio service. A source holds one main voice in
 * voice_, which play restarts, and a list of one-shots that may overlap it and each other.
 * Enabling attaches the source to the service, whose frameEnd then calls syncVoices to refresh
 * volumes and forget ended voices; disabling or destroying it stops its sounds and detaches it.
 * Without a service nothing plays.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioService.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace tw {

AudioService* AudioSource::service() const {
    AudioService* s = AudioService::of(engine());
    if (!s && !warnedNoService_) {
        const_cast<AudioSource*>(this)->warnedNoService_ = true;
        Log::debug("AudioSource on \"" + gameObject().name() + "\": the engine has no audio; nothing plays");
    }
    return s;
}

float AudioSource::level() const {
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::onEnable() {
    if (AudioService* s = AudioService::of(engine()))
        s->attach(*this);
    if (playOnAwake && !clip.empty())
        play();
}

void AudioSource::onDisable() {
    stop();
    if (AudioService* s = AudioService::of(engine()))
        s->detach(*this);
}

// May follow onDisable: with no voices left and the source already detached, both steps change
// nothing.
void AudioSource::onDestroy() {
    stop();
    if (AudioService* s = AudioService::of(engine()))
        s->detach(*this);
}

void AudioSource::play() {
    AudioService* s = service();
    if (!s)
        return;
    // A source has one main voice, so playing again cuts the old one off; with an empty clip it
    // only stops.
    if (voice_)
        s->mixer().stop(voice_);
    voice_ = 0;
    if (clip.empty())
        return;
    voice_ = s->start(clip.name, level(), pitch, loop);
}

void AudioSource::stop() {
    AudioService* s = AudioService::of(engine());
    if (!s)
        return;
    if (voice_)
        s->mixer().stop(voice_);
    voice_ = 0;
    for (const OneShot& o : oneShots_)
        s->mixer().stop(o.voice);
    oneShots_.clear();
}

void AudioSource::pause() {
    if (AudioService* s = AudioService::of(engine()); s && voice_)
        s->mixer().setPaused(voice_, true);
}

void AudioSource::unPause() {
    if (AudioService* s = AudioService::of(engine()); s && voice_)
        s->mixer().setPaused(voice_, false);
}

// The mixer counts a paused voice as playing, so the pause is asked about separately.
bool AudioSource::isPlaying() const {
    AudioService* s = AudioService::of(engine());
    return s && voice_ && s->mixer().isPlaying(voice_) && !s->mixer().isPaused(voice_);
}

void AudioSource::playOneShot(const AudioClipRef& oneShot, float volumeScale) {
    playOneShot(oneShot.name, volumeScale);
}

void AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
    if (clipName.empty())
        return;
    AudioService* s = service();
    if (!s)
        return;
    // Only the lower end is limited here: a scale of 2 at level 0.4 gives 0.8, and start clamps
    // the product to 1.
    float scale = std::max(0.0f, volumeScale);
    if (VoiceId v = s->start(clipName, level() * scale, pitch, false))
        oneShots_.push_back({v, scale});
}

int AudioSource::oneShotsPlaying() const {
    AudioService* s = AudioService::of(engine());
    if (!s)
        return 0;
    return int(std::count_if(oneShots_.begin(), oneShots_.end(),
                             [s](const OneShot& o) { return s->mixer().isPlaying(o.voice); }));
}

// Changes to volume, mute and the player's gains reach running voices here; pitch was passed to
// the mixer at the start and is not sent again.
void AudioSource::syncVoices() {
    AudioService* s = AudioService::of(engine());
    if (!s)
        return;
    AudioMixer& m = s->mixer();
    if (voice_) {
        if (m.isPlaying(voice_))
            m.setVolume(voice_, level() * s->playerGain(loop));
        else
            voice_ = 0;
    }
    oneShots_.erase(
        std::remove_if(oneShots_.begin(), oneShots_.end(), [&m](const OneShot& o) { return !m.isPlaying(o.voice); }),
        oneShots_.end());
    for (const OneShot& o : oneShots_)
        m.setVolume(o.voice, std::clamp(level() * o.scale * s->playerGain(false), 0.0f, 1.0f));
}

} // namespace tw
