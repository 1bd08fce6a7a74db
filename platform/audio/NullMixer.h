#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"

namespace tw {

/// The mixer without a device (headless runs and tests). Nothing is heard; instead it keeps a record of
/// every voice ever started, so a test can ask what played, when, how loud and for how long. Voices run on
/// the clock it is given (the engine's real time: sound does not slow down with the time scale); without
/// one it keeps its own, moved by advance().
class NullMixer : public AudioMixer {
public:
    using Clock = std::function<double()>; // seconds

    struct VoiceRecord {
        VoiceId voice = 0;
        std::string clip;
        double startTime = 0; // clock seconds when it started
        double duration = 0;  // seconds one run of the clip lasts at its pitch
        float volume = 1;     // the source's volume, before the master volume
        float pitch = 1;
        bool loop = false;
        bool stopped = false; // ended by stop()/stopAll(), as opposed to running out
        double stopTime = -1; // clock seconds of that stop
        bool paused = false;
        double heardBefore = 0;  // seconds it ran before the latest pause or resume
        double runningSince = 0; // clock seconds of the latest start or resume
    };

    explicit NullMixer(Clock clock = {});

    bool hasDevice() const override { return false; }
    VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) override;
    void stop(VoiceId voice) override;
    void stopAll() override;
    void setPaused(VoiceId voice, bool paused) override;
    void setVolume(VoiceId voice, float volume) override;
    bool isPlaying(VoiceId voice) const override;
    bool isPaused(VoiceId voice) const override;
    void setMasterVolume(float volume) override { master_ = volume; }
    float masterVolume() const override { return master_; }

    /// Moves the mixer's own clock (only when it was made without one).
    void advance(double seconds) { ownTime_ += seconds; }
    double now() const { return clock_ ? clock_() : ownTime_; }

    /// Every voice started, oldest first.
    const std::vector<VoiceRecord>& record() const { return record_; }
    const VoiceRecord* find(VoiceId voice) const;
    /// The voices playing now (paused ones included).
    std::vector<const VoiceRecord*> playing() const;
    /// How many voices of this clip were started / are playing now.
    int startedCount(const std::string& clip) const;
    int playingCount(const std::string& clip) const;
    /// What would be heard of the voice now: its volume times the master volume; 0 once it ended.
    float effectiveVolume(VoiceId voice) const;
    /// Seconds the voice has sounded so far (pauses not counted; a finished one-shot gives its duration).
    double heardSeconds(VoiceId voice) const;
    /// Forgets the record (voices still playing are forgotten too).
    void clear() { record_.clear(); }

private:
    VoiceRecord* findMutable(VoiceId voice);
    bool sounding(const VoiceRecord& r) const;
    double heard(const VoiceRecord& r) const;

    Clock clock_;
    double ownTime_ = 0;
    float master_ = 1.0f;
    VoiceId nextVoice_ = 1;
    std::vector<VoiceRecord> record_;
};

} // namespace tw
