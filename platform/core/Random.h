#pragma once
#include <cstdint>

namespace tw {

/// Seedable random source with the engine's range rules: whole numbers in [min, max) (max excluded),
/// floats in [min, max] (both included). Its own arithmetic over a 64-bit generator, so a seed gives
/// the same sequence on every machine and standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x7d1e5eedULL) { setSeed(seed); }

    void setSeed(std::uint64_t seed);
    std::uint64_t next();
    /// Whole number in [min, max); returns min when max <= min.
    int range(int min, int max);
    /// Float in [min, max].
    float range(float min, float max);
    /// Float in [0, 1].
    float value();

    /// The process-wide source that game components draw from; `--seed` reseeds it.
    static Random& global();
    /// The generator's whole state (what a state hash covers).
    std::uint64_t state() const { return state_; }

private:
    std::uint64_t state_ = 0;
};

} // namespace tw
