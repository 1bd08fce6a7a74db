/*
 * Checks how project.json is read and put to use. One test writes faulty settings to a temporary
 * file and compares the place and the problem in the DataError from ProjectSettings::load. The
 * other applies the shipped settings to a live engine, then loads the sandbox scene and confirms
 * that an object in it has the layer number the settings gave its name.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/app/ProjectSettings.h"
#include "platform/core/DataError.h"
#include "platform/render/Render.h"
#include "platform/scene/Engine.h"
#include "support/EngineFixture.h"

namespace tw::test {
namespace {

class ProjectSettingsTest : public EngineFixture {
protected:
    // Reuses one file name, so a case must be loaded before the next is written, as the loop does.
    // The stream closes at the end of its statement, before load opens the file.
    std::string write(const std::string& text) {
        std::string path = tempDir() + "/project.json";
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(ProjectSettingsTest, BadEntriesNameTheFileAndPointer) {
    struct Case {
        const char* text;
        const char* where;
        const char* problem;
    };
    // The valid numbers are 8 to 31, and the rows try both sides of that range, 3 and 32. When 9
    // and 10 share a name the blame falls on 9, though it is written first; as text, "10" sorts
    // before "9".
    const Case cases[] = {
        {R"({"layers": {"3": "Mine"}})", "/layers/3", "layer numbers are 8 to 31"},
        {R"({"layers": {"32": "Mine"}})", "/layers/32", "layer numbers are 8 to 31"},
        {R"({"layers": {"8x": "Mine"}})", "/layers/8x", "layer numbers are 8 to 31"},
        {R"({"layers": {"9": 4}})", "/layers/9", "expected a layer name, got 4"},
        {R"({"layers": {"9": "A", "10": "A"}})", "/layers/9", "used twice"},
        {R"({"layers": {"9": "Water"}})", "/layers/9", "the engine's layer 4"},
        {R"({"layers": ["HUD"]})", "/layers", "expected an object"},
        {R"({"layer": {}})", "/layer", "unknown key"},
        {R"({"ignoreLayerCollisions": {"a": "b"}})", "/ignoreLayerCollisions", "expected an array"},
        {R"({"ignoreLayerCollisions": [["Water"]]})", "/ignoreLayerCollisions/0", "expected two layer names"},
        {R"({"layers": {"9": "Mine"}, "ignoreLayerCollisions": [["Water", "Mine"], ["Mine", "Rock"]]})",
         "/ignoreLayerCollisions/1/1", "no layer is named \"Rock\""},
    };
    for (const Case& c : cases) {
        std::string path = write(c.text);
        try {
            ProjectSettings::load(path);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const DataError& e) {
            // The full path is known here, so the place is compared exactly, down to the index
            // within a pair, as in /ignoreLayerCollisions/1/1.
            EXPECT_EQ(e.where(), path + ":" + c.where) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

TEST_F(ProjectSettingsTest, TheShippedSettingsNameLayersTheSandboxSceneUses) {
    // The layer names go into the engine, and the render types into its registry, before the scene
    // is loaded.
    ProjectSettings::load(contentPath("project.json")).apply(engine());
    registerRender(engine().registry());
    EXPECT_EQ(engine().layers().index("HUD"), 8);
    EXPECT_EQ(engine().layers().index("EnemyBase"), 10);
    engine().scenes().loadBuildList(contentPath("scenes/build.json"));
    ASSERT_TRUE(engine().scenes().loadSceneNow("sandbox")) << engine().scenes().lastError();
    GameObject* button = scene().find("HUD/FireButton");
    ASSERT_NE(button, nullptr);
    // The same number that the layer table gave for HUD above, now seen on an object built from
    // the scene file.
    EXPECT_EQ(button->layer(), 8);
}

} // namespace
} // namespace tw::test
