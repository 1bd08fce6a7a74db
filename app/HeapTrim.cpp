#include "app/HeapTrim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tw {

void HeapTrim::frameBegin() {
    const auto now = std::chrono::steady_clock::now();
    // The time since the last frame began covers that frame's drawing, where the driver compiles.
    if (lastFrame_ != std::chrono::steady_clock::time_point{} && now - lastFrame_ >= kSlowFrame)
        trimNow();
    // Measured after the trim, so its own cost never makes the next frame look slow.
    lastFrame_ = std::chrono::steady_clock::now();
}

void HeapTrim::sceneLoaded() {
    trimNow();
}

void HeapTrim::trimNow() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace tw
