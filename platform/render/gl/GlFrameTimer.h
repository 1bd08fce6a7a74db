#pragma once
#include <array>
#include <cstddef>
#include <epoxy/gl.h>

namespace tw {

class FrameTimes;

/// Times the GPU work of each frame with GL_TIME_ELAPSED queries. Results come back a few frames late,
/// so each query remembers its frame's number and delivers into FrameTimes once the driver has it; a
/// frame whose query slot is still busy goes untimed rather than waiting. Needs a current context.
class GlFrameTimer {
public:
    GlFrameTimer() = default;
    ~GlFrameTimer();
    GlFrameTimer(const GlFrameTimer&) = delete;
    GlFrameTimer& operator=(const GlFrameTimer&) = delete;

    void begin(size_t frameNumber, FrameTimes& times);
    void end();

private:
    static constexpr size_t kSlots = 4;
    struct Slot {
        GLuint query = 0;
        size_t frame = 0;
        bool pending = false;
    };
    void collect(FrameTimes& times);

    std::array<Slot, kSlots> slots_{};
    size_t next_ = 0;
    bool running_ = false;
    bool created_ = false;
};

} // namespace tw
