/*
 * Checks the route from a JSON recipe to pixels: parsing with its error reports, painting of
 * shapes, gradients and text, and the library that loads a folder of recipes and caches what it
 * painted. The painting tests hand inline JSON to the parser, paint the result and read single
 * pixels back. The library tests write recipes into a temporary folder and load them through fresh
 * libraries, so that only the files on disk carry over. Cache entries are found by the recipe's
 * hash, and those tests edit, shorten or delete them to tell a cached picture from a repainted
 * one.
 */
#include "platform/render/sprites/SpritePainter.h"

#include "platform/core/DataError.h"
#include "platform/core/Log.h"
#include "platform/render/sprites/SpriteLibrary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace tw {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Parses before painting, so a mistake in a test's own recipe throws out of the test instead of
// giving a blank picture.
Image paintJson(const json& recipe) {
    return paint(parseSpriteRecipe(recipe, "test.json"));
}

// Channels are widened from bytes to int so that they print as numbers in a failure and can be
// weighted and compared without wrapping at 255.
struct Rgba {
    int r, g, b, a;
};
// Reads four bytes at the pixel, so the image must be RGBA and the position inside it. Row 0 is
// the top one.
Rgba pixel(const Image& image, int x, int y) {
    const uint8_t* p = image.at(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// Any alpha above 0 counts, so a faint anti-aliased edge pixel weighs as much as a solid one. Each
// comparison adds 0 or 1.
int inkedPixels(const Image& image) {
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            n += image.at(x, y)[3] > 0;
    return n;
}

// `item` `n` times, comma-separated: the inside of a JSON array.
std::string times(int n, const std::string& item) {
    // The separator goes in front of every item but the first, since JSON allows no trailing
    // comma. An `n` of 0 gives an empty string.
    std::string s;
    for (int i = 0; i < n; ++i)
        s += (i ? ", " : "") + item;
    return s;
}

// The recipe is a std::string because the oversized cases are put together at run time. `where`
// has to match exactly, while `problem` may sit anywhere in the message.
struct BadRecipe {
    std::string recipe;
    const char* where;   // expected DataError::where()
    const char* problem; // a piece of the expected problem text
};

TEST(SpritePainterTest, BadRecipesNameFileAndPointer) {
    // Several cases also pin which fault is reported first. With stops at 0.5 "#fff" and then 0.2,
    // the bad colour at /stops/0/1 wins over the falling position. A rect with both color and
    // gradient is refused for that before its "#fff" is looked at. The border [4, 0, 5, 0]
    // overlaps because its first and third numbers add up to 9 on a side of 8. The last case keeps
    // within the limits on size and shape count, yet is refused for the two together.
    const BadRecipe cases[] = {
        {R"([1, 2])", "bad.json", "expected an object"},
        {R"({"shapes": []})", "bad.json:/size", "missing required field \"size\""},
        {R"({"size": [0, 8], "shapes": []})", "bad.json:/size/0", "1..4096"},
        {R"({"size": [8.5, 8], "shapes": []})", "bad.json:/size", "whole numbers"},
        {R"({"size": [8, 8], "shapes": [], "colour": "#fff"})", "bad.json:/colour", "unknown field"},
        {R"({"size": [8, 8], "background": "#12345", "shapes": []})", "bad.json:/background", "#rrggbb"},
        {R"({"size": [8, 8], "background": [1, 0, 2], "shapes": []})", "bad.json:/background/2", "0..1"},
        {R"({"size": [8, 8], "border": [4, 0, 5, 0], "shapes": []})", "bad.json:/border", "overlap"},
        {R"({"size": [8, 8], "shapes": {}})", "bad.json:/shapes", "an array"},
        {R"({"size": [8, 8], "shapes": [{"type": "blob"}]})", "bad.json:/shapes/0/type", "one of"},
        {R"({"size": [8, 8], "shapes": [{"type": "circle", "center": [4, 4]}]})", "bad.json:/shapes/0/radius",
         "missing"},
        {R"({"size": [8, 8], "shapes": [{"type": "circle", "center": [4, 4], "radius": -1}]})",
         "bad.json:/shapes/0/radius", "expected a number"},
        {R"({"size": [8, 8], "shapes": [{"type": "circle", "center": [4], "radius": 2}]})", "bad.json:/shapes/0/center",
         "[x, y]"},
        {R"({"size": [8, 8], "shapes": [{"type": "circle", "center": [4, 4], "radius": 2, "width": 1}]})",
         "bad.json:/shapes/0/width", "unknown field \"width\" for a circle"},
        {R"({"size": [8, 8], "shapes": [{"type": "ring", "center": [4, 4], "radius": 3, "width": 1,
             "startAngle": 90, "endAngle": 10}]})",
         "bad.json:/shapes/0/endAngle", "greater than startAngle"},
        {R"({"size": [8, 8], "shapes": [{"type": "polygon", "points": [[0, 0], [1, 1]]}]})",
         "bad.json:/shapes/0/points", "at least 3"},
        {R"({"size": [8, 8], "shapes": [{"type": "line", "from": [0, 0], "to": [1, "x"], "width": 1}]})",
         "bad.json:/shapes/0/to/1", "a number"},
        {R"({"size": [8, 8], "shapes": [{"type": "linearGradient", "from": [0, 0], "to": [8, 0],
             "stops": [[0.5, "#fff"], [0.2, "#000000"]]}]})",
         "bad.json:/shapes/0/stops/0/1", "#rrggbb"},
        {R"({"size": [8, 8], "shapes": [{"type": "circle", "center": [1, 1], "radius": 1},
             {"type": "linearGradient", "from": [0, 0], "to": [8, 0], "stops": [[0.5, "#ffffff"], [0.2, "#000000"]]}]})",
         "bad.json:/shapes/1/stops/1/0", "must not decrease"},
        {R"({"size": [8, 8], "shapes": [{"type": "rect", "box": [0, 0, 4, 4], "color": "#fff",
             "gradient": {"type": "linear"}}]})",
         "bad.json:/shapes/0/gradient", "not both"},
        {R"({"size": [8, 8], "shapes": [{"type": "rect", "box": [0, 0, 4, 4],
             "gradient": {"type": "radial", "center": [0, 0], "stops": [[0, "#fff"]]}}]})",
         "bad.json:/shapes/0/gradient/radius", "missing"},
        {R"({"size": [8, 8], "shapes": [{"type": "text", "text": "", "size": 10, "position": [4, 4]}]})",
         "bad.json:/shapes/0/text", "empty"},
        {R"({"size": [8, 8], "shapes": [{"type": "text", "text": "A", "size": 10, "position": [4, 4],
             "anchor": "middle"}]})",
         "bad.json:/shapes/0/anchor", "\"topLeft\""},
        {R"({"size": [8, 8], "shapes": [{"type": "circle", "center": [4, 4], "radius": 2, "blend": "add"}]})",
         "bad.json:/shapes/0/blend", "\"replace\""},
        // What painting would cost at start-up is bounded, so one recipe cannot stall it.
        {R"({"size": [8, 8], "shapes": [{"type": "text", "text": ")" + std::string(1 << 20, 'W') +
             R"(", "size": 10, "position": [4, 4]}]})",
         "bad.json:/shapes/0/text", "at most 200 characters, got 1048576"},
        {R"({"size": [8, 8], "shapes": [)" + times(257, R"({"type": "circle", "center": [4, 4], "radius": 2})") + "]}",
         "bad.json:/shapes", "at most 256 shapes, got 257"},
        {R"({"size": [8, 8], "shapes": [{"type": "polygon", "points": [)" + times(1025, "[1, 2]") + "]}]}",
         "bad.json:/shapes/0/points", "at most 1024 points"},
        {R"({"size": [8, 8], "shapes": [{"type": "linearGradient", "from": [0, 0], "to": [8, 0], "stops": [)" +
             times(33, R"([0, "#ffffff"])") + "]}]}",
         "bad.json:/shapes/0/stops", "at most 32 stops"},
        // A megabyte-long key is named by its start, so the error stays one readable line.
        {R"({"size": [8, 8], "shapes": [], ")" + std::string(1 << 20, 'k') + R"(": 1})",
         "bad.json:/kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...", "unknown field \"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...\""},
        {R"({"size": [8, 8], "shapes": [{"type": "circle", "center": [4, 4], "radius": 2, ")" +
             std::string(1 << 20, 'k') + R"(": 1}]})",
         "bad.json:/shapes/0/kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...", "for a circle"},
        {R"({"size": [4096, 4096], "shapes": [)" + times(5, R"({"type": "circle", "center": [4, 4], "radius": 2})") +
             "]}",
         "bad.json:/shapes", "more painting than a sprite may ask"},
    };
    for (const BadRecipe& c : cases) {
        SCOPED_TRACE(c.recipe);
        try {
            // A typo in the table that breaks the JSON itself throws nlohmann's own parse error,
            // not a DataError, so it cannot pass for the expected failure.
            parseSpriteRecipe(json::parse(c.recipe), "bad.json");
            // Reached only when the parser accepted the recipe. Without this line such a case
            // would pass unnoticed, as the checks below run only in the handler.
            ADD_FAILURE() << "no error";
        } catch (const DataError& e) {
            EXPECT_EQ(e.where(), c.where);
            EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.problem();
        }
    }
}

// Each shape has a region of its own on the canvas, so a probe answers for one shape and blending
// between shapes does not enter into it.
TEST(SpritePainterTest, ShapesLandWhereAsked) {
    const Image image = paintJson(json::parse(R"({
        "size": [64, 64],
        "shapes": [
            {"type": "circle", "center": [20.5, 20.5], "radius": 10, "color": "#ff0000"},
            {"type": "rect", "box": [40, 0, 24, 16], "radius": 4, "color": [0, 1, 0, 0.5]},
            {"type": "ring", "center": [32, 48], "radius": 12, "width": 4, "startAngle": 0, "endAngle": 90,
             "color": "#0000ff"},
            {"type": "polygon", "points": [[0, 63], [16, 40], [16, 63]], "color": "#ffffff"},
            {"type": "line", "from": [40, 30], "to": [60, 30], "width": 2, "cap": "butt", "color": "#ffff00"}
        ]
    })"));
    // A wrong size must stop the test here, as the probes below read fixed positions up to row 60.
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 64);

    struct Probe {
        int x, y;
        Rgba expected;
    };
    // A probe samples the pixel's centre, half a pixel in from its corner: pixel 29 is at 29.5,
    // which is 9 from the circle's centre at 20.5. The three probes on the ring's band all lie
    // about 11.5 from (32, 48), so only their angle differs: roughly 2.5, 87.5 and 182.5 degrees
    // against an arc of 0 to 90. At the rect's corner the centre (40.5, 0.5) is about 4.95 from
    // the rounding centre (44, 4), beyond its radius of 4.
    const Probe probes[] = {
        {20, 20, {255, 0, 0, 255}},                             // circle centre
        {29, 20, {255, 0, 0, 255}},                             // centre 9 px out: inside
        {31, 20, {0, 0, 0, 0}},                                 // centre 11 px out: outside
        {20, 9, {0, 0, 0, 0}},                                  // above it
        {50, 8, {0, 255, 0, 128}},                              // rect, half alpha
        {40, 0, {0, 0, 0, 0}},                                  // rounded corner left empty
        {43, 47, {0, 0, 255, 255}},                             // ring at 0 degrees (right of centre)
        {32, 36, {0, 0, 255, 255}},                             // ring at 90 degrees (above centre: y grows down)
        {20, 48, {0, 0, 0, 0}},                                 // ring at 180 degrees is outside the arc
        {32, 48, {0, 0, 0, 0}},                                 // ring's hole
        {12, 60, {255, 255, 255, 255}},                         // polygon inside
        {3, 45, {0, 0, 0, 0}},                                  // polygon outside, left of the slanted edge
        {50, 29, {255, 255, 0, 255}},                           // line, 2 px thick about y = 30
        {50, 32, {0, 0, 0, 0}},         {38, 30, {0, 0, 0, 0}}, // butt cap does not reach past the end
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << "pixel " << p.x << "," << p.y);
        const Rgba got = pixel(image, p.x, p.y);
        // The margin of 1 leaves room for rounding, as half alpha is 127.5. The rect expects green
        // 255 beside alpha 128, so colour is stored unscaled by alpha.
        EXPECT_NEAR(got.a, p.expected.a, 1);
        // Where nothing is expected to be painted, the colour bytes are not visible and are left
        // unchecked.
        if (p.expected.a > 0) {
            EXPECT_NEAR(got.r, p.expected.r, 1);
            EXPECT_NEAR(got.g, p.expected.g, 1);
            EXPECT_NEAR(got.b, p.expected.b, 1);
        }
    }
    // Anti-aliasing by distance: a pixel whose centre lies on the edge is half covered, in every direction.
    EXPECT_NEAR(pixel(image, 30, 20).a, 128, 2);
    // The centres (20.5, 10.5) and (10.5, 20.5) are exactly one radius, 10, above and left of the
    // circle's centre. Half of 255 is 127.5, hence 128 with a small margin.
    EXPECT_NEAR(pixel(image, 20, 10).a, 128, 2);
    EXPECT_NEAR(pixel(image, 10, 20).a, 128, 2);
}

TEST(SpritePainterTest, GradientsRunBetweenTheirEnds) {
    const Image image = paintJson(json::parse(R"({
        "size": [100, 40],
        "shapes": [
            {"type": "linearGradient", "from": [0, 0], "to": [100, 0], "stops": [[0, "#ff0000"], [1, "#0000ff"]],
             "box": [0, 0, 100, 20]},
            {"type": "rect", "box": [0, 20, 100, 20],
             "gradient": {"type": "radial", "center": [50, 30], "radius": 40,
                          "stops": [[0, "#ffffff"], [0.5, "#ffffff"], [1, "#00000000"]]}}
        ]
    })"));
    // Row 10 lies in the linear gradient's box, which ends at row 20. Pixel 50 has its centre at
    // 50.5 of 100, so red is about 126 and blue about 129. The end pixels sit half a pixel inside
    // the ramp, at 0.005 and 0.995, and so come close to pure red and blue without having to reach
    // them.
    const Rgba left = pixel(image, 0, 10), mid = pixel(image, 50, 10), right = pixel(image, 99, 10);
    EXPECT_GT(left.r, 250);
    EXPECT_LT(left.b, 5);
    EXPECT_LT(right.r, 5);
    EXPECT_GT(right.b, 250);
    EXPECT_NEAR(mid.r, 127, 3);
    EXPECT_NEAR(mid.b, 128, 3);

    EXPECT_EQ(pixel(image, 50, 30).a, 255); // radial: inner half solid
    EXPECT_EQ(pixel(image, 60, 30).a, 255);
    // 35.5 of a radius of 40 is 0.89, which is 0.775 of the way from the stop at 0.5 to the one at
    // 1. That leaves an alpha of about 57, well within the bounds below.
    const int outerAlpha = pixel(image, 85, 30).a; // 35.5 px out: most of the way to transparent
    EXPECT_GT(outerAlpha, 0);
    EXPECT_LT(outerAlpha, 100);
}

// Painting a fully transparent colour in the usual way would leave the black background as it was.
// With "replace" the shape's alpha of 0 takes the place of the 255 beneath it, which is what opens
// the hole.
TEST(SpritePainterTest, ReplaceCutsAHoleOverOpaquePaint) {
    const Image image = paintJson(json::parse(R"({
        "size": [32, 32], "background": "#000000",
        "shapes": [{"type": "circle", "center": [16.5, 16.5], "radius": 7, "color": [0, 0, 0, 0], "blend": "replace"}]
    })"));
    EXPECT_EQ(pixel(image, 16, 16).a, 0);
    // This centre is 6 from the middle, inside the radius of 7, so the hole is fully open here.
    // One pixel further it is exactly 7 away, and the edge mixes the old and new alpha half and
    // half.
    EXPECT_EQ(pixel(image, 22, 16).a, 0);
    EXPECT_NEAR(pixel(image, 23, 16).a, 128, 2); // centre on the hole's edge
    EXPECT_EQ(pixel(image, 2, 2).a, 255);
}

TEST(SpritePainterTest, TextPaintsInkAroundItsAnchor) {
    const Image image = paintJson(json::parse(R"({
        "size": [128, 64],
        "shapes": [{"type": "text", "text": "Ab?", "size": 40, "position": [64, 32], "font": "sansBold",
                    "color": "#ffffff", "outline": 2, "outlineColor": "#ff0000"}]
    })"));
    double sumX = 0, sumY = 0, weight = 0;
    bool white = false, red = false;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Rgba p = pixel(image, x, y);
            // Sums positions weighted by alpha to find the ink's centre of mass. The 0.5 moves
            // from a pixel's corner to its centre, matching the coordinates recipes use.
            sumX += p.a * (x + 0.5);
            sumY += p.a * (y + 0.5);
            weight += p.a;
            // Green tells the two colours apart, since white and red share a full red channel.
            // Only opaque pixels count, so blended edges cannot satisfy either check.
            white = white || (p.a == 255 && p.g == 255);
            red = red || (p.a == 255 && p.r == 255 && p.g == 0);
        }
    // Must come before the divisions below, which need a weight above 0. The sum equals 300 fully
    // opaque pixels.
    ASSERT_GT(weight, 255.0 * 300); // a few hundred pixels of ink
    EXPECT_TRUE(white);             // letters
    EXPECT_TRUE(red);               // and their halo
    // The recipe names no anchor, so this also pins centring as the default. The wide margin
    // allows for letters whose ink is not evenly spread.
    EXPECT_NEAR(sumX / weight, 64.0, 10.0);
    EXPECT_NEAR(sumY / weight, 32.0, 10.0);
    EXPECT_EQ(pixel(image, 2, 2).a, 0);

    // Anchored by its top-left corner, the ink starts at the position.
    const Image corner = paintJson(json::parse(R"({
        "size": [64, 64],
        "shapes": [{"type": "text", "text": "H", "size": 30, "position": [10, 10], "anchor": "topLeft"}]
    })"));
    // Takes the strongest alpha in the first column and row that may hold ink, and the total in
    // the column and row just before them, which must be exactly 0. One index serves both
    // directions because the canvas is square.
    int inkInColumn10 = 0, inkInRow10 = 0, inkBefore = 0;
    for (int i = 0; i < 64; ++i) {
        inkInColumn10 = std::max<int>(inkInColumn10, corner.at(10, i)[3]);
        inkInRow10 = std::max<int>(inkInRow10, corner.at(i, 10)[3]);
        inkBefore += corner.at(9, i)[3] + corner.at(i, 9)[3];
    }
    EXPECT_GT(inkInColumn10, 64); // the stem may start part-way into its first column
    EXPECT_GT(inkInRow10, 128);
    EXPECT_EQ(inkBefore, 0);
}

TEST(SpritePainterTest, MetadataAndHashTravelWithTheRecipe) {
    // The four border numbers differ so that a swapped order would show, and they are small enough
    // not to overlap on 40 by 20.
    json recipe = json::parse(R"({"size": [40, 20], "pivot": [0.25, 0], "pixelsPerUnit": 64,
                                  "border": [4, 3, 2, 1], "shapes": []})");
    const SpriteRecipe parsed = parseSpriteRecipe(recipe, "meta.json");
    EXPECT_EQ(parsed.meta.pivot, glm::vec2(0.25f, 0.0f));
    EXPECT_EQ(parsed.meta.pixelsPerUnit, 64.0f);
    EXPECT_EQ(parsed.meta.border, glm::ivec4(4, 3, 2, 1));
    recipe["background"] = "#102030";
    const SpriteRecipe changed = parseSpriteRecipe(recipe, "meta.json");
    // The hash is the cache key, so it has to change with the recipe's content, here a new
    // background, and must not depend on the file name given to the parser.
    EXPECT_NE(parsed.hash, changed.hash);
    EXPECT_EQ(changed.hash, parseSpriteRecipe(recipe, "other.json").hash);
    // Painting has to be repeatable, or a cached copy could differ from a fresh one of the same
    // recipe.
    EXPECT_EQ(paint(changed).pixels, paint(changed).pixels);
}

TEST(SpritePainterTest, EveryCommittedRecipePaints) {
    const std::string folder = std::string(TIDEWATCH_SOURCE_DIR) + "/content/sprites";
    int files = 0;
    // Counts only the folder itself, without descending into subfolders. The load below must
    // return this same number.
    for (const auto& entry : fs::directory_iterator(folder))
        files += entry.path().extension() == ".json";
    // An empty folder would let the comparison and the loop below succeed without checking
    // anything.
    ASSERT_GT(files, 0);

    LogCapture log;
    SpriteLibrary library;
    library.setCacheFolder(""); // paint every one, whatever an earlier run left behind
    EXPECT_EQ(library.loadFolder(folder), files);
    // The message is built only when the check fails, and then there is at least one line for
    // front() to return.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    for (const std::string& name : library.names()) {
        SCOPED_TRACE(name);
        const Sprite& sprite = library.get(name);
        EXPECT_FALSE(sprite.placeholder);
        EXPECT_GT(inkedPixels(sprite.image), 0);
    }
    // Names the game's screens rely on.
    for (const char* name :
         {"hud_fire_button", "crosshair_green", "crosshair_red", "sniper_scope_overlay", "logo", "white"})
        EXPECT_TRUE(library.contains(name)) << name;
    const Sprite& white = library.get("white");
    EXPECT_EQ(white.image.width, 8);
    EXPECT_EQ(inkedPixels(white.image), 64);
    EXPECT_EQ(white.image.at(3, 3)[0], 255);
}

TEST(SpritePainterTest, BadFilesGetThePlaceholderAndOneLogLine) {
    // The random suffix keeps runs at the same time from sharing, or deleting, each other's
    // folder.
    const fs::path dir = fs::temp_directory_path() / ("tidewatch-sprites-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the folder is loaded.
    std::ofstream(dir / "good.json") << R"({"size": [4, 4], "background": "#ffffff", "shapes": []})";
    std::ofstream(dir / "broken.json") << R"({"size": [4, 4], )";
    std::ofstream(dir / "wrong.json") << R"({"size": [4, 4], "shapes": [{"type": "circle", "center": [1, 1]}]})";
    std::ofstream(dir / "notes.txt") << "not a recipe";

    LogCapture log;
    SpriteLibrary library;
    library.setCacheFolder("");
    // The return value counts only recipes that parsed. The size also includes a placeholder for
    // each bad one, hence 1 against 3. The .txt file is in neither.
    EXPECT_EQ(library.loadFolder(dir.string()), 1);
    EXPECT_EQ(library.size(), 3u);
    EXPECT_FALSE(library.get("good").placeholder);
    for (const char* name : {"broken", "wrong"}) {
        const Sprite& sprite = library.get(name);
        EXPECT_TRUE(sprite.placeholder) << name;
        EXPECT_EQ(sprite.image.width, 32);
        EXPECT_EQ(sprite.image.at(0, 0)[0], 255); // magenta ...
        EXPECT_EQ(sprite.image.at(8, 0)[0], 0);   // ... and black squares
    }
    EXPECT_EQ(log.count("broken.json:1: not valid JSON"), 1);
    EXPECT_EQ(log.count("wrong.json:/shapes/0/radius: missing required field"), 1);
    // Two lines in all means that the good recipe, the .txt file and the lookups of the
    // placeholders logged nothing.
    EXPECT_EQ(log.lines().size(), 2u);

    // An unknown name draws the placeholder and warns once, however often it is asked for.
    EXPECT_TRUE(library.get("nothing").placeholder);
    EXPECT_TRUE(library.get("nothing").placeholder);
    // find() reports an unknown name as null even after get() has handed out a placeholder for it,
    // so asking does not register the name.
    EXPECT_EQ(library.find("nothing"), nullptr);
    EXPECT_EQ(log.count("No sprite named \"nothing\""), 1);

    SpriteLibrary missing;
    EXPECT_EQ(missing.loadFolder((dir / "absent").string()), 0);
    EXPECT_EQ(log.count("Cannot read the sprite folder"), 1);
    fs::remove_all(dir);
}

TEST(SpritePainterTest, CacheServesUnchangedRecipesAndRepaintsTheRest) {
    const fs::path dir = fs::temp_directory_path() / ("tidewatch-cache-" + std::to_string(std::random_device{}()));
    const fs::path recipes = dir / "recipes", cache = dir / "cache";
    fs::create_directories(recipes);
    const json red = json::parse(R"({"size": [4, 2], "background": "#ff0000", "shapes": []})");
    std::ofstream(recipes / "a.json") << red.dump();
    const uint64_t hash = parseSpriteRecipe(red, "a.json").hash;
    char name[32];
    // The entry's name is the hash as 16 zero-padded hex digits plus ".rgba", 21 characters, which
    // fits the buffer. The cast is there because uint64_t need not be unsigned long long, the type
    // the format expects.
    std::snprintf(name, sizeof name, "%016llx.rgba", static_cast<unsigned long long>(hash));
    const fs::path entry = cache / name;

    // Each call uses a new library, so nothing held in memory can hide what the disk contains. The
    // image is returned by value because the library is gone once the call ends.
    auto load = [&] {
        SpriteLibrary library;
        library.setCacheFolder(cache.string());
        EXPECT_EQ(library.loadFolder(recipes.string()), 1);
        return library.get("a").image;
    };
    EXPECT_EQ(load().at(1, 1)[0], 255);
    ASSERT_TRUE(fs::exists(entry));
    // A header of 16 bytes, then 4 by 2 pixels of 4 bytes: 48 in all.
    EXPECT_EQ(fs::file_size(entry), 16u + 4 * 2 * 4);

    // What the cache holds is what an unchanged recipe gets: turn the cached pixels green to see it used.
    auto paintGreen = [&] {
        // Opening for both input and output keeps the contents; output alone would empty the file.
        // The stream closes when the lambda returns, so the next load sees the change.
        std::fstream f(entry, std::ios::binary | std::ios::in | std::ios::out);
        // Skips the header, one row of 4 pixels at 4 bytes and one more pixel: 16 + 16 + 4 = 36.
        f.seekp(16 + 4 * 4 + 4); // pixel (1, 1)
        const char green[4] = {0, char(255), 0, char(255)};
        f.write(green, 4);
    };
    paintGreen();
    EXPECT_EQ(load().at(1, 1)[1], 255);

    // A damaged entry is painted again and rewritten.
    fs::resize_file(entry, 20);
    // The entry is now 20 bytes long, the header and a single pixel. Red with no green shows that
    // the picture came from the recipe and not from the patched entry.
    const Image repainted = load();
    EXPECT_EQ(repainted.at(1, 1)[0], 255);
    EXPECT_EQ(repainted.at(1, 1)[1], 0);
    EXPECT_EQ(fs::file_size(entry), 16u + 4 * 2 * 4);

    // Cached pixels are read when the sprite is first looked up, not at load: a change made in between
    // shows. A file gone by then is painted and written again.
    {
        SpriteLibrary lazy;
        lazy.setCacheFolder(cache.string());
        // The order matters: the library loads while the entry is still red, and the file is
        // changed only before the first lookup.
        EXPECT_EQ(lazy.loadFolder(recipes.string()), 1);
        paintGreen();
        EXPECT_EQ(lazy.get("a").image.at(1, 1)[1], 255);
        SpriteLibrary gone;
        gone.setCacheFolder(cache.string());
        // The entry is present during this load and removed before the lookup, so the library has
        // to fall back on the recipe. Red also shows that the green pixel was not remembered.
        EXPECT_EQ(gone.loadFolder(recipes.string()), 1);
        fs::remove(entry);
        EXPECT_EQ(gone.get("a").image.at(1, 1)[0], 255);
        EXPECT_EQ(gone.get("a").image.at(1, 1)[1], 0);
        EXPECT_EQ(fs::file_size(entry), 16u + 4 * 2 * 4);
    }

    // A changed recipe has a new hash and so its own entry.
    std::ofstream(recipes / "a.json", std::ios::trunc) << R"({"size": [4, 2], "background": "#0000ff", "shapes": []})";
    EXPECT_EQ(load().at(1, 1)[2], 255);
    // The entry of the old recipe stays beside the new one, as loading does not clear out entries
    // no longer in use.
    EXPECT_EQ(std::distance(fs::directory_iterator(cache), fs::directory_iterator()), 2);
    fs::remove_all(dir);
}

TEST(SpritePainterTest, PaintedSpritesWaitInTheCacheUntilFirstUse) {
    const fs::path dir = fs::temp_directory_path() / ("tidewatch-cold-" + std::to_string(std::random_device{}()));
    const fs::path recipes = dir / "recipes", cache = dir / "cache";
    fs::create_directories(recipes);
    const json red = json::parse(R"({"size": [4, 2], "background": "#ff0000", "shapes": []})");
    const json blue = json::parse(R"({"size": [3, 3], "background": "#0000ff", "shapes": []})");
    std::ofstream(recipes / "a.json") << red.dump();
    std::ofstream(recipes / "b.json") << blue.dump();
    auto entryOf = [&](const json& recipe) {
        char name[32];
        std::snprintf(name, sizeof name, "%016llx.rgba",
                      static_cast<unsigned long long>(parseSpriteRecipe(recipe, "x.json").hash));
        return cache / name;
    };
    // 32 and 36 bytes. The sizes differ so that the totals below show which of the two sprites is
    // in memory.
    constexpr std::size_t kBytesA = 4 * 2 * 4, kBytesB = 3 * 3 * 4;

    // A first run paints both and keeps neither in memory once the cache has them.
    SpriteLibrary library;
    library.setCacheFolder(cache.string());
    ASSERT_EQ(library.loadFolder(recipes.string()), 2);
    EXPECT_EQ(library.pixelBytesHeld(), 0u);
    ASSERT_EQ(fs::file_size(entryOf(red)), 16u + kBytesA);

    // The first lookup reads the cache: a change made to the file since shows.
    {
        std::fstream f(entryOf(red), std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(16 + 4 * 4 + 4); // pixel (1, 1)
        const char green[4] = {0, char(255), 0, char(255)};
        f.write(green, 4);
    }
    const Image& a = library.get("a").image;
    EXPECT_EQ(a.width, 4);
    EXPECT_EQ(pixel(a, 1, 1).g, 255);
    // The neighbouring pixel is still red, so the rest of the entry was read as it had been
    // painted.
    EXPECT_EQ(pixel(a, 0, 0).r, 255);
    // Only the sprite that was looked up takes memory; the other still waits on disk.
    EXPECT_EQ(library.pixelBytesHeld(), kBytesA);

    // A damaged entry is painted again on first use and written back whole.
    fs::resize_file(entryOf(blue), 20);
    // The file was cut to 20 of its 52 bytes after the load, so the damage has to be noticed at
    // this lookup.
    const Image& b = library.get("b").image;
    EXPECT_EQ(b.width, 3);
    EXPECT_EQ(pixel(b, 2, 2).b, 255);
    EXPECT_EQ(pixel(b, 2, 2).a, 255);
    EXPECT_EQ(fs::file_size(entryOf(blue)), 16u + kBytesB);
    EXPECT_EQ(library.pixelBytesHeld(), kBytesA + kBytesB);

    // With no cache, or one that cannot be written, the painted pixels are the only copy and stay.
    std::ofstream(dir / "file") << "in the way";
    // The empty path turns the cache off. The second path lies beneath a regular file, so that
    // folder cannot be created.
    for (const fs::path& folder : {fs::path(), dir / "file" / "cache"}) {
        SCOPED_TRACE(folder.string());
        SpriteLibrary uncached;
        uncached.setCacheFolder(folder.string());
        ASSERT_EQ(uncached.loadFolder(recipes.string()), 2);
        // Checked before any lookup: all 68 bytes are in memory straight after loading, where the
        // library with a working cache held 0.
        EXPECT_EQ(uncached.pixelBytesHeld(), kBytesA + kBytesB);
        EXPECT_EQ(pixel(uncached.get("a").image, 1, 1).r, 255);
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace tw
