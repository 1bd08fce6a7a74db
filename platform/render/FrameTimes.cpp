/*
 * Stores per-frame costs and turns them into means, a median and a slow-frame rate, as numbers or
 * as a text file. record() hands out a running frame number, by which setGpu() later reaches the
 * same entry through find(). The store is either a plain list, where number and index agree, or a
 * ring indexed by number modulo kRecent; kept() hides the difference by copying frames out in
 * order.
 */
#include "platform/render/FrameTimes.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <sys/resource.h>
#include <time.h>

#include "platform/core/Log.h"

namespace tw {

FrameSummary FrameSummary::of(const std::vector<FrameTime>& frames) {
    FrameSummary s;
    s.frames = frames.size();
    // No frames leaves the defaults; the divisions and the median index below need at least one.
    if (frames.empty())
        return s;
    std::vector<float> ms;
    ms.reserve(frames.size());
    double sum = 0, cpu = 0, swap = 0, gpu = 0, process = 0;
    size_t gpuFrames = 0, processFrames = 0;
    for (const FrameTime& f : frames) {
        ms.push_back(f.frame);
        sum += f.frame;
        cpu += f.cpu;
        swap += f.swap;
        if (f.gpu >= 0) {
            gpu += f.gpu;
            ++gpuFrames;
        }
        if (f.process >= 0) {
            process += f.process;
            ++processFrames;
        }
    }
    const double n = double(frames.size());
    s.meanMs = sum / n;
    s.cpuMeanMs = cpu / n;
    s.swapMeanMs = swap / n;
    // GPU and process means divide by the frames that reported them, and stay at -1 when none did.
    if (gpuFrames)
        s.gpuMeanMs = gpu / double(gpuFrames);
    if (processFrames)
        s.processMeanMs = process / double(processFrames);
    std::sort(ms.begin(), ms.end());
    const size_t mid = ms.size() / 2;
    // An even count averages the middle two: 10, 12, 20 and 30 ms give 16 ms.
    s.medianMs = ms.size() % 2 ? ms[mid] : (double(ms[mid - 1]) + double(ms[mid])) / 2.0;
    // The sort puts the slowest frames last: 240 frames average the last 2, and fewer than 200 use
    // just 1.
    const size_t slow = std::max<size_t>(1, ms.size() / 100);
    double slowSum = 0;
    for (size_t i = ms.size() - slow; i < ms.size(); ++i)
        slowSum += ms[i];
    auto fps = [](double frameMs) { return frameMs > 0 ? 1000.0 / frameMs : 0.0; };
    // Rates come from averaged times, not averaged rates: 10 and 30 ms give 20 ms, so 50 fps.
    s.meanFps = fps(s.meanMs);
    s.medianFps = fps(s.medianMs);
    s.onePercentLowFps = fps(slowSum / double(slow));
    return s;
}

double FrameTimes::processCpuMs() {
    timespec t{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0)
        return 0.0;
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

size_t FrameTimes::record(const FrameTime& t) {
    // Once frames 0 to 239 fill the ring, frame 240 overwrites slot 0, which keeps the slot equal
    // to the number modulo kRecent.
    if (keepAll_ || frames_.size() < kRecent)
        frames_.push_back(t);
    else
        frames_[count_ % kRecent] = t;
    return count_++;
}

const FrameTime* FrameTimes::find(size_t number) const {
    if (number >= count_)
        return nullptr;
    if (frames_.size() == count_)
        return &frames_[number];
    // With 250 recorded and 240 kept, frame 9 is 241 back and gone; frame 10 is the oldest left.
    if (count_ - number > frames_.size())
        return nullptr;
    return &frames_[number % kRecent];
}

void FrameTimes::setGpu(size_t number, float ms) {
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    if (!(ms >= 0.0f && ms <= kMaxGpuMs))
        return;
    if (const FrameTime* f = find(number))
        const_cast<FrameTime*>(f)->gpu = ms;
}

std::vector<FrameTime> FrameTimes::kept() const {
    if (frames_.size() == count_)
        return frames_;
    std::vector<FrameTime> out;
    out.reserve(frames_.size());
    for (size_t i = count_ - frames_.size(); i < count_; ++i)
        out.push_back(*find(i));
    return out;
}

FrameSummary FrameTimes::recentSummary(size_t n) const {
    std::vector<FrameTime> all = kept();
    if (all.size() > n)
        all.erase(all.begin(), all.end() - std::ptrdiff_t(n));
    return FrameSummary::of(all);
}

std::string FrameTimes::summaryText() const {
    const FrameSummary s = FrameSummary::of(kept());
    char buf[512];
    auto orNone = [](double ms) {
        char b[32] = "n/a";
        if (ms >= 0)
            std::snprintf(b, sizeof b, "%.2f ms", ms);
        return std::string(b);
    };
    const std::string gpu = orNone(s.gpuMeanMs), process = orNone(s.processMeanMs);
    std::snprintf(buf, sizeof buf,
                  "frames %zu  mean %.2f ms (%.1f fps)  median %.2f ms (%.1f fps)  1%%-low %.1f fps\n"
                  "cpu %.2f ms  gpu %s  swap %.2f ms  process cpu %s (means per frame)\n",
                  s.frames, s.meanMs, s.meanFps, s.medianMs, s.medianFps, s.onePercentLowFps, s.cpuMeanMs,
                  gpu.c_str(), s.swapMeanMs, process.c_str());
    std::string text = buf;
    if (emptyFps_ > 0) {
        std::snprintf(buf, sizeof buf, "empty frame %.1f fps in the same window; median at %.1f %% of it\n",
                      emptyFps_, s.medianFps / emptyFps_ * 100.0);
        text += buf;
    }
    return text;
}

bool FrameTimes::write(const std::string& path) const {
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        Log::error("cannot write the frame times to " + path);
        return false;
    }
    out << "# frame  frame_ms  cpu_ms  gpu_ms  swap_ms  process_cpu_ms (-1: not reported)\n";
    const std::vector<FrameTime> all = kept();
    // In ring mode the numbering starts past the overwritten frames: 1000 recorded and 240 kept
    // give 760 on the first line.
    const size_t first = count_ - all.size();
    char buf[128];
    for (size_t i = 0; i < all.size(); ++i) {
        const FrameTime& f = all[i];
        std::snprintf(buf, sizeof buf, "%zu %.3f %.3f %.3f %.3f %.3f\n", first + i, double(f.frame), double(f.cpu),
                      double(f.gpu), double(f.swap), double(f.process));
        out << buf;
    }
    std::string summary = summaryText();
    size_t start = 0;
    while (start < summary.size()) {
        // Relies on summaryText() ending each line with a newline; npos + 1 would wrap to 0 and
        // restart the loop.
        size_t end = summary.find('\n', start);
        out << "# " << summary.substr(start, end - start) << '\n';
        start = end + 1;
    }
    // The process's high-water mark so far: a run that writes its times at exit gives its peak.
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0) {
        // Linux gives ru_maxrss in kilobytes, hence the division by 1024.
        std::snprintf(buf, sizeof buf, "# peak memory %.1f MB resident\n", double(usage.ru_maxrss) / 1024.0);
        out << buf;
    }
    // Flushing first brings out errors still hidden in the buffer, such as a full disk.
    out.flush();
    if (!out) {
        Log::error("cannot write the frame times to " + path);
        return false;
    }
    return true;
}

// Restarts numbering at 0 but leaves keepAll_ and the empty-frame rate as they were.
void FrameTimes::clear() {
    frames_.clear();
    count_ = 0;
}

} // namespace tw
