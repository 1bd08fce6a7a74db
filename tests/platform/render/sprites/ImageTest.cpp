#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/render/sprites/Image.h"

namespace tw::test {
namespace {

// One row of pixels, each given by its red channel (green, blue and alpha follow from it).
Image row(std::initializer_list<int> reds) {
    Image img = Image::blank(int(reds.size()), 1);
    int x = 0;
    for (int r : reds) {
        uint8_t* p = img.at(x++, 0);
        p[0] = uint8_t(r);
        p[1] = uint8_t(255 - r);
        p[2] = 7;
        p[3] = uint8_t(r / 2);
    }
    return img;
}

TEST(ImageTest, HalfSizeAveragesEachTwoByTwoBlockOfAnEvenImage) {
    Image img = Image::blank(4, 2);
    const int reds[2][4] = {{0, 100, 200, 255}, {40, 60, 10, 15}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = img.at(x, y);
            p[0] = uint8_t(reds[y][x]);
            p[3] = 255;
        }
    const Image half = halfSize(img);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.at(0, 0)[0], 50);  // (0 + 100 + 40 + 60) / 4
    EXPECT_EQ(half.at(1, 0)[0], 120); // (200 + 255 + 10 + 15) / 4
    EXPECT_EQ(half.at(0, 0)[3], 255);
}

TEST(ImageTest, HalfSizeOfOddAndThinImagesSpansTheWholeImage) {
    struct Case {
        Image image;
        int width;
        std::initializer_list<int> reds; // of the half-size row
    };
    const Case cases[] = {
        {row({10, 20}), 1, {15}},
        // Three pixels into one: the centre sample lands on the middle one.
        {row({0, 90, 255}), 1, {90}},
        // Five into two: each sample sits between a pair, and the last pixel still counts.
        {row({0, 40, 80, 120, 250}), 2, {30, 153}},
        {row({77}), 1, {77}},
    };
    for (const Case& c : cases) {
        const Image half = halfSize(c.image);
        ASSERT_EQ(half.width, c.width);
        ASSERT_EQ(half.height, 1);
        int x = 0;
        for (int r : c.reds) {
            const uint8_t* p = half.at(x++, 0);
            EXPECT_NEAR(p[0], r, 1) << "pixel " << x - 1 << " of a " << c.image.width << "-pixel row";
            EXPECT_NEAR(p[1], 255 - r, 1);
            EXPECT_EQ(p[2], 7);
        }
    }
    EXPECT_TRUE(halfSize(Image{}).empty());
}

TEST(ImageTest, HalfSizeOfACoverageImageKeepsOneBytePerPixel) {
    // A font atlas: one byte a pixel. Read as RGBA it would run past its pixels.
    const Image coverage{4, 2, {0, 100, 200, 255, 40, 60, 10, 15}};
    const Image half = halfSize(coverage, 1);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    ASSERT_EQ(half.pixels.size(), 2u);
    EXPECT_EQ(half.pixels[0], 50);
    EXPECT_EQ(half.pixels[1], 120);
    // The bytes must match the size and channels given; otherwise nothing comes back.
    EXPECT_TRUE(halfSize(coverage, 4).empty());
}

TEST(ImageTest, RepeatedHalvingEndsAtOnePixel) {
    Image img = Image::blank(13, 3);
    int levels = 0;
    while (img.width > 1 || img.height > 1) {
        img = halfSize(img);
        ++levels;
    }
    EXPECT_EQ(levels, 3); // 13x3, 6x1, 3x1, 1x1
    EXPECT_EQ(img.pixels.size(), 4u);
}

} // namespace
} // namespace tw::test
