// png-check FILE: exits 0 when FILE is a PNG with a real picture in it (not one flat colour), 1 otherwise.
// Used after the showcase run to tell a rendered frame from a blank or black window.
#include <cstdio>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO_WARNINGS
#include <stb/stb_image.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: png-check FILE\n");
        return 2;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(argv[1], &w, &h, &n, 3);
    if (!px) {
        std::fprintf(stderr, "png-check: %s is not a readable PNG\n", argv[1]);
        return 1;
    }
    // Count pixels that differ clearly from the first one; a blank frame has (almost) none.
    long differing = 0;
    const long total = long(w) * long(h);
    for (long i = 0; i < total; ++i) {
        int d = 0;
        for (int c = 0; c < 3; ++c) {
            int v = int(px[i * 3 + c]) - int(px[c]);
            d += v < 0 ? -v : v;
        }
        if (d > 24)
            ++differing;
    }
    stbi_image_free(px);
    std::printf("png-check: %s is %dx%d, %ld of %ld pixels differ from the corner\n", argv[1], w, h, differing, total);
    return total > 0 && differing * 20 > total ? 0 : 1; // at least 5 % of the picture
}
