#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/NullMixer.h"

struct Mix_Chunk;

namespace tw {

/// The mixer on a real device through SDL_mixer: each voice is a mixer channel, each clip (at each pitch it
/// is played at) one chunk made from its PCM. The heard level of a channel is the voice's volume times the
/// master volume, set again every frame.
class SdlMixer : public AudioMixer {
public:
    static constexpr int kChannels = 32;       // voices that can sound at once
    static constexpr int kBufferFrames = 1024; // device buffer, about 23 ms at 44.1 kHz

    /// Opens the default device. Without one (or with SDL's audio unusable) logs one line and hands back a
    /// NullMixer on `fallbackClock` instead: a missing device never stops the game.
    static std::unique_ptr<AudioMixer> open(NullMixer::Clock fallbackClock = {});

    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    bool hasDevice() const override { return true; }
    VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) override;
    void stop(VoiceId voice) override;
    void stopAll() override;
    void setPaused(VoiceId voice, bool paused) override;
    void setVolume(VoiceId voice, float volume) override;
    bool isPlaying(VoiceId voice) const override;
    bool isPaused(VoiceId voice) const override;
    void setMasterVolume(float volume) override;
    float masterVolume() const override { return master_; }
    void update() override;

    /// The device's format as SDL_mixer opened it (for the log and tests).
    int deviceFrequency() const { return frequency_; }
    int deviceChannels() const { return deviceChannels_; }

private:
    SdlMixer(bool ownsSubsystem, int frequency, int channels);

    struct Voice {
        int channel = -1;
        float volume = 1;
    };
    /// The voice's channel when the channel still belongs to it and has not run out; -1 otherwise.
    int liveChannel(VoiceId voice) const;
    void applyVolume(int channel, float volume) const;
    Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch);

    bool ownsSubsystem_;
    int frequency_;
    int deviceChannels_;
    float master_ = 1.0f;
    VoiceId nextVoice_ = 1;
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<VoiceId> channelVoice_; // the voice each channel last played

    struct CachedChunk {
        std::shared_ptr<const AudioClip> clip; // keeps the key's address from being reused
        Mix_Chunk* chunk = nullptr;
    };
    // Keyed by clip and pitch in hundredths; chunks live until the mixer closes (a channel may still play one).
    std::map<std::pair<const AudioClip*, int>, CachedChunk> chunks_;
};

} // namespace tw
