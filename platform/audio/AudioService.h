#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/fwd.h"
#include "platform/scene/EngineService.h"

namespace tw {

class AudioSource;
class NullMixer;
class SoundLibrary;

/// The engine's sound: owns the mixer and the clips by name, starts voices for audio sources, applies the
/// engine's master volume every frame (so setMasterVolume(0) silences everything that frame, including
/// sounds started while it is 0) and stops the old scene's sounds when a scene unloads. Installed by
/// installAudio(); components reach it through AudioService::of(engine).
class AudioService : public EngineService {
public:
    ServiceOrder order() const override { return ServiceOrder::Audio; }
    AudioService(Engine& engine, std::unique_ptr<AudioMixer> mixer);
    ~AudioService() override;
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    /// The installed service, or null when the engine runs without sound.
    static AudioService* of(Engine& engine);

    AudioMixer& mixer() { return *mixer_; }
    /// The mixer as the recorder it is headless (or after a device failed to open); null on a device.
    NullMixer* nullMixer();

    // Clips.
    /// Adds or replaces the clip of that name. Voices of a replaced clip play on unchanged.
    void addClip(AudioClip clip);
    /// Mono (or interleaved stereo) 16-bit PCM at kClipSampleRate.
    void addClip(const std::string& name, std::vector<int16_t> pcm, int channels = 1, bool loop = false);
    bool hasClip(const std::string& name) const { return clips_.count(name) > 0; }
    /// The clip, or null for an unknown name.
    std::shared_ptr<const AudioClip> findClip(const std::string& name) const;
    std::vector<std::string> clipNames() const;
    /// Adds every sound of a synthesised library as a mono clip (placeholders too, so a bad recipe plays
    /// its short silence rather than failing scene loads). Returns how many were added.
    int addSounds(const SoundLibrary& library);
    /// Synthesises the recipes of a folder (content/sounds) and adds them; with no device to hear them, only
    /// their lengths are worked out. Returns how many recipes were good.
    int loadSoundFolder(const std::string& folder);

    // Voices.
    /// Starts the clip of that name, owned by no source (it stops when the scene unloads). An unknown name
    /// plays nothing and logs one line (once per name). `volume` is before the master volume. Returns the
    /// voice, or 0.
    VoiceId play(const std::string& clip, float volume = 1.0f, float pitch = 1.0f, bool loop = false);
    void stop(VoiceId voice) { mixer_->stop(voice); }
    bool isPlaying(VoiceId voice) const { return mixer_->isPlaying(voice); }

    /// The player's volumes, 0..1 each, on top of the sources' own and the engine's master volume: `master`
    /// for every voice, `loops` for looping voices (ambient beds, music), `others` for the rest.
    void setPlayerVolumes(float master, float loops, float others);
    float playerMasterVolume() const { return playerMaster_; }
    /// The player's gain for a voice that loops or not.
    float playerGain(bool loop) const { return loop ? playerLoops_ : playerOthers_; }

    // Audio sources register while enabled, so their volume reaches their voices every frame.
    void attach(AudioSource& source);
    void detach(AudioSource& source);

    void afterUpdate() override;
    void frameEnd() override;
    void sceneUnloading() override;
    /// While another activity covers the app (a full-screen ad) the game is silent; the engine's master
    /// volume comes back with the first normal frame.
    void suspendedFrame() override;

private:
    friend class AudioSource;
    /// play() without the book-keeping of loose voices (the source keeps its own).
    VoiceId start(const std::string& clip, float volume, float pitch, bool loop);
    void applyMaster();

    Engine* engine_;
    std::unique_ptr<AudioMixer> mixer_;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::set<std::string> warnedMissing_;
    float playerMaster_ = 1.0f, playerLoops_ = 1.0f, playerOthers_ = 1.0f;
    std::vector<AudioSource*> sources_;
    std::vector<VoiceId> looseVoices_; // started through play() by no source
};

} // namespace tw
