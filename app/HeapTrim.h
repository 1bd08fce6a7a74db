#pragma once
#include <chrono>

#include "platform/scene/EngineService.h"

namespace tw {

/// Hands the heap's free pages back to the system at the moments a windowed run leaves the most of them:
/// after a scene loads, and after a frame that took far longer than the frames before it (the software GL
/// driver builds a shader variant the first time a draw needs it, and what the compiler frees stays
/// resident in the heap's middle, where the allocator never returns it by itself). The next peak then
/// starts from what is really in use.
class HeapTrim : public EngineService {
public:
    /// A frame at least this long, and kSlowerThanUsual times the usual frame, built something big.
    static constexpr std::chrono::milliseconds kSlowFrame{100};
    static constexpr double kSlowerThanUsual = 3.0;

    void frameBegin() override;
    void sceneLoaded() override;

    /// Returns the free pages now (where the C library can).
    static void trimNow();

private:
    std::chrono::steady_clock::time_point lastFrame_{};
    double usualSeconds_ = 0.0; // a running mean of the frame time
};

} // namespace tw
