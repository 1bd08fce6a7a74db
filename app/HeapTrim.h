#pragma once
#include <chrono>

#include "platform/scene/EngineService.h"

namespace tw {

/// Hands the heap's free pages back to the system at the moments a windowed run leaves the most of them:
/// after a scene loads, and after a frame that took long (the software GL driver builds a shader variant
/// the first time a draw needs it, and what the compiler frees stays resident in the heap's middle, where
/// the allocator never returns it by itself). The next peak then starts from what is really in use.
class HeapTrim : public EngineService {
public:
    /// A frame this long or longer built something big enough to be worth a trim after it.
    static constexpr std::chrono::milliseconds kSlowFrame{100};

    void frameBegin() override;
    void sceneLoaded() override;

    /// Returns the free pages now (where the C library can).
    static void trimNow();

private:
    std::chrono::steady_clock::time_point lastFrame_{};
};

} // namespace tw
