// tidewatch: plays in a window, or headless (--headless) for tests and automation (--script FILE).
#include "app/Game.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// glibc serves a freed large block's size from the heap from then on, and a heap gives memory back only
// from its top: start-up paints and reads a few dozen images of a megabyte and more on several threads,
// and what they leave behind stays resident for the whole game. Large blocks mapped on their own go back
// to the system as soon as they are freed.
void returnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    constexpr int kLargeBlockBytes = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

// glibc gives each thread that allocates at the same time as another a heap of its own, up to eight a core,
// and each keeps what its thread freed: the GL driver's rasteriser threads and the start-up painters leave a
// scattering of them resident. Their large blocks are mapped on their own anyway, and what is left is small
// and short-lived enough to share two heaps.
void fewHeapsForThreads() {
#if defined(__GLIBC__)
    constexpr int kThreadHeaps = 2;
    mallopt(M_ARENA_MAX, kThreadHeaps);
#endif
}

} // namespace

int main(int argc, char** argv) {
    returnLargeBlocksWhenFreed();
    fewHeapsForThreads();
    tw::ParsedOptions parsed = tw::parseOptions(argc, argv);
    if (parsed.exitNow)
        return *parsed.exitNow;
    return tw::runGame(parsed.options, argc > 0 ? argv[0] : "");
}
