/*
 * Measures GPU time per frame with a ring of queries: begin() gathers finished results and opens
 * the next slot, end() closes it and moves on.
 */
#include "platform/render/gl/GlFrameTimer.h"

#include "platform/render/FrameTimes.h"

namespace tw {

GlFrameTimer::~GlFrameTimer() {
    if (created_)
        for (Slot& s : slots_)
            glDeleteQueries(1, &s.query);
}

void GlFrameTimer::collect(FrameTimes& times) {
    for (Slot& s : slots_) {
        if (!s.pending)
            continue;
        GLint ready = 0;
        glGetQueryObjectiv(s.query, GL_QUERY_RESULT_AVAILABLE, &ready);
        if (!ready)
            continue;
        GLuint64 ns = 0;
        glGetQueryObjectui64v(s.query, GL_QUERY_RESULT, &ns);
        // Nanoseconds to milliseconds: 16,700,000 becomes 16.7.
        times.setGpu(s.frame, float(double(ns) / 1e6));
        s.pending = false;
    }
}

void GlFrameTimer::begin(size_t frameNumber, FrameTimes& times) {
    if (!created_) {
        for (Slot& s : slots_)
            glGenQueries(1, &s.query);
        created_ = true;
    }
    collect(times);
    Slot& s = slots_[next_];
    // running_ stays false here, so the matching end() does nothing and next_ stays on this slot.
    if (s.pending)
        return;
    s.frame = frameNumber;
    glBeginQuery(GL_TIME_ELAPSED, s.query);
    running_ = true;
}

void GlFrameTimer::end() {
    if (!running_)
        return;
    glEndQuery(GL_TIME_ELAPSED);
    running_ = false;
    // Marked after the query has ended, so collect() asks just for closed queries.
    slots_[next_].pending = true;
    next_ = (next_ + 1) % kSlots;
}

} // namespace tw
