#include "platform/core/Random.h"

namespace tw {

void Random::setSeed(std::uint64_t seed) {
    state_ = seed;
    next(); // stir once so small seeds do not start with small outputs
}

std::uint64_t Random::next() {
    // splitmix64: tiny, fast and well distributed; enough for gameplay.
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int Random::range(int min, int max) {
    if (max <= min)
        return min;
    std::uint64_t span = std::uint64_t(std::int64_t(max) - std::int64_t(min));
    return int(std::int64_t(min) + std::int64_t(next() % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return float(next() >> 40) / float((1u << 24) - 1u);
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

Random& Random::global() {
    static Random r;
    return r;
}

} // namespace tw
