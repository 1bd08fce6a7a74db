#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tw {

constexpr int kClipSampleRate = 44100; // samples per second (per channel) of every clip

/// A sound ready to play: signed 16-bit PCM at kClipSampleRate, mono or stereo (interleaved left, right).
struct AudioClip {
    std::string name;
    int channels = 1;             // 1 mono, 2 stereo
    std::vector<int16_t> samples; // interleaved when stereo
    bool loop = false;            // what the clip's recipe suggests; sources decide with their own flag
    /// The length in frames of a clip kept without its samples: headless, where nothing is heard, a
    /// voice still lasts as long as the sound would.
    std::size_t unsampledFrames = 0;

    /// Sample frames (one sample per channel each).
    std::size_t frames() const {
        if (samples.empty())
            return unsampledFrames;
        return channels > 0 ? samples.size() / std::size_t(channels) : 0;
    }
    /// Seconds of sound at normal pitch.
    float length() const { return float(frames()) / float(kClipSampleRate); }
};

} // namespace tw
