/*
 * Keeps clips by name, starts voices on the mixer and settles their volumes frame by frame. A
 * sound set off through play is remembered as a loose voice, while an AudioSource calls start
 * directly and keeps its voice ids itself. Volume is made in two stages: start and the sources'
 * syncVoices multiply in the player's loop or other gain, and applyMaster gives the mixer the
 * engine's master times the player's. frameEnd brings the sources, the mixer and the loose list up
 * to date, in that order.
 */
#include "platform/audio/AudioService.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/NullMixer.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace tw {

// A null mixer pointer is replaced by a NullMixer, so the other methods use mixer_ without a
// check.
AudioService::AudioService(Engine& engine, std::unique_ptr<AudioMixer> mixer)
    : engine_(&engine), mixer_(mixer ? std::move(mixer) : std::make_unique<NullMixer>()) {
    applyMaster();
}

AudioService::~AudioService() {
    mixer_->stopAll();
}

AudioService* AudioService::of(Engine& engine) {
    return engine.service<AudioService>();
}

NullMixer* AudioService::nullMixer() {
    return dynamic_cast<NullMixer*>(mixer_.get());
}

void AudioService::addClip(AudioClip clip) {
    // Copied before the move below, which may leave clip.name empty.
    std::string name = clip.name;
    clips_[name] = std::make_shared<const AudioClip>(std::move(clip));
    warnedMissing_.erase(name);
}

void AudioService::addClip(const std::string& name, std::vector<int16_t> pcm, int channels, bool loop) {
    AudioClip clip;
    clip.name = name;
    clip.channels = channels == 2 ? 2 : 1;
    clip.samples = std::move(pcm);
    clip.loop = loop;
    addClip(std::move(clip));
}

std::shared_ptr<const AudioClip> AudioService::findClip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> AudioService::clipNames() const {
    std::vector<std::string> out;
    for (const auto& [name, clip] : clips_)
        out.push_back(name);
    return out;
}

int AudioService::addSounds(const SoundLibrary& library) {
    int added = 0;
    for (const std::string& name : library.names())
        if (const Sound* sound = library.find(name)) {
            AudioClip clip;
            clip.name = sound->name.empty() ? name : sound->name;
            clip.samples = sound->samples;
            clip.loop = sound->loop;
            clip.unsampledFrames = sound->samples.empty() ? sound->length : 0;
            addClip(std::move(clip));
            ++added;
        }
    return added;
}

int AudioService::loadSoundFolder(const std::string& folder) {
    SoundLibrary library;
    // The recorder that stands in for a device never plays a sample: it needs only the lengths.
    const bool heard = mixer_->hasDevice();
    int good = library.loadFolder(folder, heard ? SoundLibrary::Make::Samples : SoundLibrary::Make::LengthOnly);
    addSounds(library);
    return good;
}

VoiceId AudioService::play(const std::string& clip, float volume, float pitch, bool loop) {
    VoiceId v = start(clip, volume, pitch, loop);
    if (v)
        looseVoices_.push_back(v);
    return v;
}

VoiceId AudioService::start(const std::string& clip, float volume, float pitch, bool loop) {
    auto found = findClip(clip);
    if (!found) {
        if (warnedMissing_.insert(clip).second)
            Log::warning("Audio: no clip named \"" + clip + "\"; nothing played");
        return 0;
    }
    // The master volume may have changed earlier in this frame: the new voice must start at today's level.
    applyMaster();
    // A looping voice asked for at 0.8 with a loop gain of 0.5 starts at 0.4; a pitch of 0 is
    // raised to 0.05. The master is left out, as the mixer applies it.
    return mixer_->play(std::move(found), std::clamp(volume * playerGain(loop), 0.0f, 1.0f),
                        std::clamp(pitch, 0.05f, 3.0f), loop);
}

void AudioService::attach(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
        sources_.push_back(&source);
}

void AudioService::detach(AudioSource& source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

void AudioService::applyMaster() {
    mixer_->setMasterVolume(engine_->masterVolume() * playerMaster_);
}

// The master reaches the mixer at once; the other two gains are read when a voice starts and, for
// a source's voices, at each frameEnd.
void AudioService::setPlayerVolumes(float master, float loops, float others) {
    playerMaster_ = std::clamp(master, 0.0f, 1.0f);
    playerLoops_ = std::clamp(loops, 0.0f, 1.0f);
    playerOthers_ = std::clamp(others, 0.0f, 1.0f);
    applyMaster();
}

void AudioService::afterUpdate() {
    applyMaster();
}

void AudioService::frameEnd() {
    // Sources set their volumes before update passes volumes to the device; loose voices are
    // checked last, after update has dropped the finished ones.
    for (AudioSource* s : sources_)
        s->syncVoices();
    applyMaster();
    mixer_->update();
    looseVoices_.erase(
        std::remove_if(looseVoices_.begin(), looseVoices_.end(), [this](VoiceId v) { return !mixer_->isPlaying(v); }),
        looseVoices_.end());
}

void AudioService::suspendedFrame() {
    mixer_->setMasterVolume(0.0f);
    mixer_->update();
}

void AudioService::sceneUnloading() {
    // Sources on objects that survive the load keep sounding; everything of the old scene stops now, before
    // its objects go.
    std::vector<AudioSource*> sources = sources_;
    // The root decides: a source on a child of a persistent root plays on. The loop runs over a
    // copy, so a change to sources_ meanwhile cannot upset it.
    for (AudioSource* s : sources)
        if (!s->gameObject().transform().root().gameObject().persistent())
            s->stop();
    // Loose voices belong to no object that could survive, so all of them stop.
    for (VoiceId v : looseVoices_)
        mixer_->stop(v);
    looseVoices_.clear();
}

} // namespace tw
