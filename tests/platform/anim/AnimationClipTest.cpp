/*
 * Checks animation clips from single curves up to the library that serves them by name. Plain
 * tests cover sampling between keys, mapping play time to clip time, and parsing JSON, where a bad
 * clip must raise an error pointing at the exact spot. The fixture tests then load whole folders,
 * where the same errors become log lines and the remaining clips still load, and check the clips
 * in the game's content.
 */
#include "platform/anim/AnimationClip.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "platform/core/DataError.h"
#include "platform/core/Log.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/scene/AssetCatalog.h"
#include "support/EngineFixture.h"

namespace tw {
namespace {

using nlohmann::json;

// The spans have different lengths, so the blend must be measured within its own span. At 1.25 the
// fraction is (1.25 - 1) / (2 - 1) = 0.25, giving y = 0.25 * 20 = 5 and z = -4 + 0.25 * 4 = -3.
TEST(AnimationClip, CurveIsLinearBetweenKeysAndHoldsItsEnds) {
    AnimCurve c;
    c.keys = {{0.5f, {0, 0, 0}}, {1.0f, {10, 0, -4}}, {2.0f, {10, 20, 0}}};
    struct Case {
        float time;
        glm::vec3 expected;
    };
    for (const Case& k : std::initializer_list<Case>{{0.0f, {0, 0, 0}},      // before the first key
                                                     {0.5f, {0, 0, 0}},      // on a key
                                                     {0.75f, {5, 0, -2}},    // half way
                                                     {1.0f, {10, 0, -4}},    // on the middle key
                                                     {1.25f, {10, 5, -3}},   // a quarter into the second span
                                                     {2.0f, {10, 20, 0}},    // last key
                                                     {9.0f, {10, 20, 0}}}) { // after it
        glm::vec3 v = c.evaluate(k.time);
        EXPECT_NEAR(v.x, k.expected.x, 1e-5f) << "t=" << k.time;
        EXPECT_NEAR(v.y, k.expected.y, 1e-5f) << "t=" << k.time;
        EXPECT_NEAR(v.z, k.expected.z, 1e-5f) << "t=" << k.time;
    }
}

// With a length of 2, looping takes 4.5 to 0.5 and sends exactly 2.0 back to 0, so a loop never
// rests on its end time. Once and Clamp both stop at 2.
TEST(AnimationClip, LoopWrapsAndTheOthersClamp) {
    AnimationClip clip;
    clip.length = 2.0f;
    struct Case {
        AnimWrap wrap;
        float play, expected;
    };
    for (const Case& k : std::initializer_list<Case>{{AnimWrap::Loop, 0.5f, 0.5f},
                                                     {AnimWrap::Loop, 2.0f, 0.0f},
                                                     {AnimWrap::Loop, 4.5f, 0.5f},
                                                     {AnimWrap::Once, 1.5f, 1.5f},
                                                     {AnimWrap::Once, 3.0f, 2.0f},
                                                     {AnimWrap::Clamp, 7.0f, 2.0f}}) {
        clip.wrap = k.wrap;
        EXPECT_NEAR(clip.clipTime(k.play), k.expected, 1e-5f) << int(k.wrap) << " at " << k.play;
    }
}

// No length is given, so it comes from the keys: the first curve ends at 0.4 and the second at
// 0.8, which makes 0.8.
TEST(AnimationClip, ParsesLengthWrapPathsAndProperties) {
    json j = json::parse(R"({"wrap": "once", "curves": [
        {"path": "Gun/Barrel", "property": "localPosition", "keys": [[0, [0, 0, 0]], [0.4, [0, 0, -0.1]]]},
        {"property": "localScale", "keys": [[0.8, [2, 2, 2]]]}]})");
    AnimationClip c = parseAnimationClip(j, "kick", "kick.json");
    EXPECT_EQ(c.name, "kick");
    EXPECT_EQ(c.wrap, AnimWrap::Once);
    EXPECT_FLOAT_EQ(c.length, 0.8f) << "the last key of any curve";
    ASSERT_EQ(c.curves.size(), 2u);
    EXPECT_EQ(c.curves[0].path, "Gun/Barrel");
    EXPECT_EQ(c.curves[1].path, "") << "no path: the object itself";
    EXPECT_EQ(c.curves[1].property, AnimProperty::LocalScale);
}

TEST(AnimationClip, BadClipsNameTheFileAndPointer) {
    struct Case {
        const char* json;
        const char* where;
    };
    // Each row pairs a clip with the place its error must name. A missing member is reported at
    // the object that lacks it, a wrong value at the value itself. Key times must rise, so a
    // second key at 0 fails at its time, /keys/1/0. A length of 0.5 with a key at 1 is too short.
    // In the last row the only key is at 0 and no length is given, so the clip would last no time,
    // and the curves are blamed.
    const Case cases[] = {
        {R"([1, 2])", "a.json"},
        {R"({"curves": [], "speed": 2})", "a.json:/speed"},
        {R"({"length": 1})", "a.json"},
        {R"({"wrap": "bounce", "length": 1, "curves": []})", "a.json:/wrap"},
        {R"({"length": -1, "curves": []})", "a.json:/length"},
        {R"({"curves": [{"keys": [[0, [0, 0, 0]]]}]})", "a.json:/curves/0"},
        {R"({"curves": [{"property": "rotation", "keys": [[0, [0, 0, 0]]]}]})", "a.json:/curves/0/property"},
        {R"({"length": 1, "curves": [{"property": "localScale", "keys": []}]})", "a.json:/curves/0/keys"},
        {R"({"curves": [{"property": "localScale", "keys": [[0, [1, 1, 1]], [0, [2, 2, 2]]]}]})",
         "a.json:/curves/0/keys/1/0"},
        {R"({"curves": [{"property": "localScale", "keys": [[0, [1, 1]]]}]})", "a.json:/curves/0/keys/0/1"},
        {R"({"curves": [{"property": "localScale", "keys": [[0, [1, "x", 1]]]}]})", "a.json:/curves/0/keys/0/1/1"},
        {R"({"curves": [{"path": 3, "property": "localScale", "keys": [[0, [1, 1, 1]]]}]})", "a.json:/curves/0/path"},
        {R"({"length": 0.5, "curves": [{"property": "localScale", "keys": [[0, [1, 1, 1]], [1, [2, 2, 2]]]}]})",
         "a.json:/length"},
        {R"({"curves": [{"property": "localScale", "keys": [[0, [1, 1, 1]]]}]})", "a.json:/curves"},
    };
    for (const Case& k : cases) {
        try {
            parseAnimationClip(json::parse(k.json), "a", "a.json");
            // Reached only when parsing did not throw, so a clip accepted by mistake fails the
            // test too.
            ADD_FAILURE() << "accepted " << k.json;
        } catch (const DataError& e) {
            // Compares the whole location, so an error that names only the file is not enough for
            // a fault deeper in.
            EXPECT_EQ(e.where(), k.where) << k.json << " -> " << e.what();
        }
    }
}

// Adds a temporary folder for made-up clips and an engine for the shared library.
class AnimationLibraryTest : public test::EngineFixture {};

TEST_F(AnimationLibraryTest, ReadsSubFoldersAndSkipsBadFilesWithOneLineEach) {
    namespace fs = std::filesystem;
    fs::create_directories(tempDir() + "/anims/rig");
    auto write = [&](const std::string& rel, const std::string& text) {
        // The stream is a temporary, so the file is closed, and its text written out, by the end
        // of the statement, before the library reads the folder.
        std::ofstream(tempDir() + "/anims/" + rel) << text;
    };
    const std::string good = R"({"length": 1, "curves": [{"property": "localScale", "keys": [[0, [1, 1, 1]]]}]})";
    write("pulse.json", good);
    write("rig/walk.json", good);
    write("broken.json", "{ not json");
    write("bad.json", R"({"length": 1, "curves": [{"property": "size", "keys": [[0, [1, 1, 1]]]}]})");
    write("notes.txt", "ignored");

    LogCapture log;
    AnimationLibrary lib;
    EXPECT_EQ(lib.loadFolder(tempDir() + "/anims"), 2);
    // A clip's name is its path below the folder without the extension, so files in sub-folders
    // keep their folder as a prefix.
    EXPECT_EQ(lib.names(), (std::vector<std::string>{"pulse", "rig/walk"}));
    // One line for each of the two bad clips, and none for the text file, which is passed over
    // silently. This count has to come before the missing folder below adds its own line.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.count("broken.json:1: not valid JSON"), 1);
    EXPECT_EQ(log.count("bad.json:/curves/0/property: expected one of"), 1);

    // A missing folder yields no clips and a log line rather than an exception.
    EXPECT_EQ(lib.loadFolder(tempDir() + "/missing"), 0);
    EXPECT_EQ(log.count("Cannot read the animation folder"), 1);
}

TEST_F(AnimationLibraryTest, EveryContentClipReadsAndTheKindIsChecked) {
    // Capturing starts before the library is asked for, so complaints from a load at that point
    // would be caught.
    LogCapture log;
    AnimationLibrary& lib = AnimationLibrary::of(engine());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    for (const char* name : {"soldier/idle", "soldier/walk", "soldier/run", "soldier/fire", "soldier/death",
                             "animal/idle", "animal/walk", "animal/run", "animal/eat", "rotor_spin", "pulse"})
        EXPECT_TRUE(lib.contains(name)) << name;
    // Play time past the end of a Once clip stays at its length, so the death animation holds its
    // last pose instead of starting over.
    EXPECT_EQ(lib.find("soldier/death")->wrap, AnimWrap::Once);
    // The asset catalog must agree with the library: a clip that exists passes under the "anim"
    // kind, an unknown name does not.
    EXPECT_TRUE(engine().assets().check("anim", "soldier/walk"));
    EXPECT_FALSE(engine().assets().check("anim", "soldier/dance"));
    // Asking again for the same engine gives the same library, not a second copy.
    EXPECT_EQ(&AnimationLibrary::of(engine()), &lib);
}

} // namespace
} // namespace tw
