#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RenderTestSupport.h"
#include "platform/core/DataError.h"
#include "platform/core/Log.h"
#include "platform/render/gui/GuiSkin.h"
#include "platform/render/mesh/MaterialLibrary.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/text/Font.h"
#include "platform/render/text/TextLayout.h"
#include "platform/scene/SceneManager.h"

namespace tw::test {
namespace {

// Runs f and gives the place its DataError names. A run without an error gives a text that matches
// no expected place, so a missing throw shows up as a plain mismatch. Other exception types pass
// through and fail the test.
std::string whereOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const DataError& e) {
        return e.where();
    }
    return "(no error)";
}

TEST(RenderDataTest, BadMaterialsAndEnvironmentsNameTheFileAndPointer) {
    struct Case {
        const char* json;
        bool material;
        const char* where;
    };
    // The flag picks the parser, and with it the file name that leads the expected place. A
    // misspelt key such as "colour" is an error in itself, and a fog that ends before it starts is
    // blamed on its end.
    const Case cases[] = {
        {R"({"color": "blue"})", true, "m.json:/color"},
        {R"({"shading": "shiny"})", true, "m.json:/shading"},
        {R"({"waves": {"length": 0}})", true, "m.json:/waves/length"},
        {R"({"colour": "#ffffff"})", true, "m.json:/colour"},
        {R"({"fog": {"start": 100, "end": 50}})", false, "s.json:/environment/fog/end"},
        {R"({"sky": {"top": [1, 2]}})", false, "s.json:/environment/sky/top"},
        {R"({"sun": {"rotation": "noon"}})", false, "s.json:/environment/sun/rotation"},
        {R"({"fog": 3})", false, "s.json:/environment/fog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        nlohmann::json j = nlohmann::json::parse(c.json);
        EXPECT_EQ(whereOf([&] {
                      if (c.material)
                          MaterialLibrary::parse(j, "m", "m.json");
                      else
                          RenderEnvironment::parse(j, "s.json");
                  }),
                  c.where);
    }
}

TEST(RenderDataTest, TextWrapsAtSpacesAndAligns) {
    FontLibrary fonts;
    TextStyle style;
    style.size = 20;
    TextLayoutResult one = layoutText(fonts, "aaa bbb ccc", style);
    ASSERT_EQ(one.lines, 1);
    // An estimate of one word: three words and two spaces are taken as 3.2 words. The limit of 2.5
    // then lies between two words with their space, about 2.1, and the whole line, so exactly the
    // last word has to wrap.
    const float wordWidth = one.size.x / 3.2f;
    TextLayoutOptions wrap;
    wrap.maxWidth = wordWidth * 2.5f;
    wrap.alignment = TextAlignment::Right;
    TextLayoutResult two = layoutText(fonts, "aaa bbb ccc", style, wrap);
    EXPECT_EQ(two.lines, 2);
    EXPECT_NEAR(two.size.y, one.size.y * 2, 0.01f);
    // "ccc" sits alone on the second line, pushed to the right edge.
    ASSERT_EQ(two.glyphs.size(), 9u);
    EXPECT_EQ(two.glyphs.back().line, 1);
    // The pen position plus the advance is where the last glyph ends, which right alignment puts
    // at the width limit.
    EXPECT_NEAR(two.glyphs.back().penX + two.glyphs.back().advance, wrap.maxWidth, 0.5f);
    // The empty line between the two breaks counts as a line, whereas spaces alone produce no
    // glyphs. That is also why the wrapped text above has nine glyphs, one per letter.
    EXPECT_EQ(layoutText(fonts, "a\n\nb", style).lines, 3);
    EXPECT_TRUE(layoutText(fonts, "   ", style).glyphs.empty());
}

TEST(RenderDataTest, AFontHandsItsAtlasOverOnceAndKeepsItsGlyphs) {
    Font font;
    ASSERT_TRUE(font.load(FontFace::Sans));
    // Taken before anything else reads the pixels, since a second call returns nothing. The glyph
    // table stays with the font and still answers afterwards.
    const std::vector<uint8_t> coverage = font.takeCoverage();
    ASSERT_EQ(coverage.size(), std::size_t(Font::kAtlasWidth) * Font::kAtlasHeight);
    const GlyphInfo* a = font.glyph('A');
    ASSERT_NE(a, nullptr);
    // The glyph's box in the atlas is inked: the bytes are its coverage.
    int inked = 0;
    // The glyph's box is stored as fractions of the atlas, so it is scaled by the atlas size to
    // get texel rows and columns. A texel counts as inked above half coverage.
    for (int y = int(a->v0 * Font::kAtlasHeight); y < int(a->v1 * Font::kAtlasHeight); ++y)
        for (int x = int(a->u0 * Font::kAtlasWidth); x < int(a->u1 * Font::kAtlasWidth); ++x)
            inked += coverage[std::size_t(y) * Font::kAtlasWidth + std::size_t(x)] > 128;
    EXPECT_GT(inked, 50);
    EXPECT_TRUE(font.takeCoverage().empty()) << "one copy, and the texture has it";
    EXPECT_GT(a->advance, 0.0f);
    // Kerning reads the font file after loading: the run's shared copy, which sprite text reads as well.
    EXPECT_LT(font.kerning('A', 'V'), 0.0f);
    EXPECT_FALSE(rasterizeText("AV", FontFace::Sans, 32.0f).empty());
    // Asked again after rasterizeText has used the same font data, to show that this leaves the
    // font's own kerning working.
    EXPECT_LT(font.kerning('A', 'V'), 0.0f);
}

class SceneContentTest : public RenderFixture {
protected:
    std::string writeScene(const std::string& body) {
        std::string path = tempDir() + "/scene.json";
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the path is handed on. Each call overwrites the previous scene.
        std::ofstream(path) << body;
        return path;
    }
};

TEST_F(SceneContentTest, UnknownAssetNamesAreRejectedWhereTheyStand) {
    struct Case {
        const char* component;
        const char* pointer;
    };
    const Case cases[] = {
        {R"({"type": "MeshRenderer", "mesh": "teapot"})", "/objects/0/components/0/mesh"},
        {R"({"type": "MeshRenderer", "material": "chrome"})", "/objects/0/components/0/material"},
        {R"({"type": "SpriteRenderer", "sprite": "no_such_sprite"})", "/objects/0/components/0/sprite"},
        {R"({"type": "UISlider", "onValueChanged": [{"target": "Nobody", "message": "X"}]})",
         "/objects/0/components/0/onValueChanged/0/target"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // The component is the only one of the only object, so each expected pointer starts with
        // /objects/0/components/0.
        std::string path = writeScene(std::string(R"({"objects": [{"name": "A", "components": [)") + c.component + "]}]}");
        EXPECT_FALSE(engine().scenes().loadSceneFileNow(path, "bad"));
        EXPECT_NE(engine().scenes().lastError().find(path + ":" + c.pointer), std::string::npos)
            << engine().scenes().lastError();
    }
}

// A material recipe is read when a scene naming it loads, not at its first draw, and its fault names its file.
TEST_F(SceneContentTest, MaterialsAreCheckedWhenTheSceneLoads) {
    const std::string folder = tempDir() + "/materials";
    std::filesystem::create_directories(folder);
    // 1e309 is beyond the largest double, about 1.8e308, so the number cannot be held and the
    // recipe must be refused.
    std::ofstream(folder + "/rust.json") << R"({"color": "#8a4b2a", "specular": 1e309})";
    std::ofstream(folder + "/tin.json") << R"({"color": "#c0c0c0"})";
    render().materials().setFolder(folder);
    const char* scene = R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "mesh": "capsule",
                                         "material": "%s"}]}]})";
    char text[512];
    std::snprintf(text, sizeof text, scene, "rust");
    EXPECT_FALSE(engine().scenes().loadSceneFileNow(writeScene(text), "bad"));
    EXPECT_NE(engine().scenes().lastError().find(folder + "/rust.json:/specular: number too large"), std::string::npos)
        << engine().scenes().lastError();
    // The same scene with only the material name changed loads, so the failure above came from the
    // recipe and not from the scene.
    std::snprintf(text, sizeof text, scene, "tin");
    EXPECT_TRUE(engine().scenes().loadSceneFileNow(writeScene(text), "good")) << engine().scenes().lastError();
}

// Names in data reach files inside the content folder only: "../" never climbs out of it.
TEST_F(SceneContentTest, NamesThatLeaveTheContentFolderAreRefused) {
    const std::string outside = "../scenes/showcase"; // a real .json, one folder up from materials and skins
    // Must exist before the lookups below, whose messages it counts.
    LogCapture log;
    EXPECT_FALSE(render().materials().exists(outside));
    EXPECT_EQ(render().materials().get(outside).color, (Color{1.0f, 0.0f, 1.0f, 1.0f})) << "the magenta stand-in";
    EXPECT_EQ(GuiSkin::load(outside), render().defaultSkin());
    EXPECT_EQ(log.count("a skin name must stay inside the skins folder"), 1);

    // Three ways out: straight up, an absolute path, and a climb hidden behind a folder, where
    // a/../../b.json goes one down and two up. The bad name is the second entry, so the pointer
    // says /1/file and the valid first entry is not blamed.
    for (const char* file : {"../MainMenu.json", "/etc/passwd", "a/../../b.json"}) {
        std::string list = tempDir() + "/build.json";
        std::ofstream(list) << R"([{"file": "one.json"}, {"file": ")" << file << R"("}])";
        EXPECT_EQ(whereOf([&] { engine().scenes().loadBuildList(list); }), list + ":/1/file") << file;
    }
}

TEST_F(SceneContentTest, SkinsOverrideTheDefaultStyleByStyleAndNameBadSprites) {
    // The skin that parse starts from: styles the JSON leaves out, such as box here, keep its
    // values.
    const GuiSkin& base = *render().defaultSkin();
    GuiSkin skin = GuiSkin::parse(nlohmann::json::parse(R"({"button": {"normal": {"background": "button_blue"},
                                                         "fontSize": 22}})"),
                                  base, render().textures(), "k.json");
    EXPECT_EQ(skin.button.normal.background, render().textures().get("button_blue"));
    EXPECT_EQ(skin.button.active.background, skin.button.normal.background); // active follows normal
    EXPECT_EQ(skin.button.fontSize, 22);
    EXPECT_EQ(skin.box.normal.background, base.box.normal.background);
    EXPECT_EQ(whereOf([&] {
                  GuiSkin::parse(nlohmann::json::parse(R"({"label": {"hover": {"background": "nope"}}})"), base,
                                 render().textures(), "k.json");
              }),
              "k.json:/label/hover/background");
    LogCapture log;
    EXPECT_EQ(GuiSkin::load("no_such_skin"), render().defaultSkin());
    EXPECT_EQ(log.count("no_such_skin.json"), 1);
}

// An unknown fog mode does not stop the scene from loading; the fog is simply off. The environment
// is asked for twice under one capture, so a parser that ran and complained again on each request
// would raise the count to 2.
TEST_F(SceneContentTest, ABadEnvironmentBlockLogsOnceAndDrawsWithDefaults) {
    std::string path = writeScene(R"({"objects": [], "environment": {"fog": {"mode": "thick"}}})");
    LogCapture log;
    ASSERT_TRUE(engine().scenes().loadSceneFileNow(path, "foggy"));
    EXPECT_EQ(render().environment().fogMode, FogMode::Off);
    render().environment();
    EXPECT_EQ(log.count("/environment/fog/mode"), 1);
}

} // namespace
} // namespace tw::test
