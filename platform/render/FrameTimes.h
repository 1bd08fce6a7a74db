#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace tw {

/// What one frame cost, in milliseconds of wall time. `frame` runs from this frame's start to the next
/// one's (what the player sees as the frame rate); `cpu` is the main thread's work (engine frame, render
/// queues, GL submission, GUI); `swap` the present call; `gpu` the driver's own timing of the draws when
/// it reports one (negative until known, and for good where it does not); `process` the CPU time of the
/// whole process over the frame, every thread of it (a software rasteriser's too; negative: not measured).
struct FrameTime {
    float frame = 0.0f;
    float cpu = 0.0f;
    float gpu = -1.0f;
    float swap = 0.0f;
    float process = -1.0f;
};

/// Mean, median and 1 %-low of a run of frames. The 1 %-low is the frame rate over the slowest 1 % of
/// the frames (at least one): 1000 / their mean frame time.
struct FrameSummary {
    size_t frames = 0;
    double meanMs = 0.0, medianMs = 0.0;
    double meanFps = 0.0, medianFps = 0.0, onePercentLowFps = 0.0;
    double cpuMeanMs = 0.0, swapMeanMs = 0.0;
    double gpuMeanMs = -1.0;     // negative: the driver gave no GPU times
    double processMeanMs = -1.0; // negative: not measured

    static FrameSummary of(const std::vector<FrameTime>& frames);
};

/// Per-frame times of a run. Keeps every frame while a stats file is asked for (setKeepAll), otherwise
/// only the latest kRecent ones the on-screen overlay reads; either way the steady frame allocates
/// nothing once the store has grown.
class FrameTimes {
public:
    static constexpr size_t kRecent = 240; // frames the overlay sums up (four seconds at 60 fps)

    /// Set before the first frame is recorded.
    void setKeepAll(bool on) { keepAll_ = on; }
    bool keepAll() const { return keepAll_; }

    /// The CPU time the process has used so far on all its threads, in milliseconds.
    static double processCpuMs();

    /// Adds a frame; answers its number (from 0, counting every frame recorded).
    size_t record(const FrameTime& t);
    /// A GPU time that arrived late, for frame `number`; ignored when that frame is no longer kept, and
    /// when it is no time at all (negative, or above kMaxGpuMs: some software drivers answer their first
    /// timer query with garbage, which would swamp the mean).
    void setGpu(size_t number, float ms);
    static constexpr float kMaxGpuMs = 10000.0f;
    size_t count() const { return count_; }
    /// The kept frames, oldest first.
    std::vector<FrameTime> kept() const;
    /// The latest kept frames, at most `n`, oldest first.
    FrameSummary recentSummary(size_t n = kRecent) const;

    /// The empty-frame rate measured in the same window, printed beside the summary (0: not measured).
    void setEmptyFrameFps(double fps) { emptyFps_ = fps; }
    double emptyFrameFps() const { return emptyFps_; }

    /// Writes one line per frame (number, frame, cpu, gpu, swap in ms) and the summary to `path`; false
    /// with a log line when the file cannot be written.
    bool write(const std::string& path) const;
    /// The summary as text lines ("frames 3600  mean 16.40 ms ..."), as written at the end of the file.
    std::string summaryText() const;

    void clear();

private:
    const FrameTime* find(size_t number) const;

    std::vector<FrameTime> frames_; // every frame, or a ring of kRecent
    size_t count_ = 0;
    bool keepAll_ = false;
    double emptyFps_ = 0.0;
};

} // namespace tw
