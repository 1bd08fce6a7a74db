#include "app/HeapTrim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tw {

void HeapTrim::frameBegin() {
    const auto now = std::chrono::steady_clock::now();
    if (lastFrame_ != std::chrono::steady_clock::time_point{}) {
        // The time since the last frame began covers that frame's drawing, where the driver compiles. A
        // machine that draws every frame slowly trims only after the rare much slower one: each trim costs
        // the next frames the faults of taking those pages back.
        const double seconds = std::chrono::duration<double>(now - lastFrame_).count();
        if (seconds >= std::chrono::duration<double>(kSlowFrame).count() && seconds >= kSlowerThanUsual * usualSeconds_)
            trimNow();
        constexpr double kWeight = 0.1;
        usualSeconds_ += kWeight * (seconds - usualSeconds_);
    }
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
