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
// Fixing that threshold also fixes the heap's trim threshold at its 128 KB default, and the GL driver takes
// and frees about 192 KB at the heap's top every frame: the heap shrank and grew again each time, and each
// new page faulted in. The top now keeps up to 512 KB (2 MB raised the scope view's cold peak by about a
// megabyte); HeapTrim still hands free pages back after loads and slow frames.
void returnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    constexpr int kLargeBlockBytes = 256 * 1024;
    constexpr int kKeptTopBytes = 512 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptTopBytes);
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
