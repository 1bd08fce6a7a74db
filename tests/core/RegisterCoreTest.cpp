// What registration lets scenes and automation scripts reach by name: the Constants global set, the core
// component types and their fields.
#include "core/RegisterCore.h"

#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "core/Constants.h"
#include "platform/app/AutomationAccess.h"
#include "platform/app/AutomationScript.h"
#include "platform/core/DataError.h"
#include "platform/data/SceneLoader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Engine.h"

namespace coretest {
namespace {

using RegisterCoreTest = MissionFixture;

// Lets the script parser build the path: it parses a one-line print command and takes the path
// from that command. Tests therefore address fields exactly as a script would.
tw::AutomationPath pathOf(tw::Engine& engine, const std::string& path) {
    auto script = tw::AutomationScript::parse("print " + path + "\n", "test.tws", &engine.registry());
    return script.commands().at(0).path;
}

TEST_F(RegisterCoreTest, AutomationReadsTheGlobalsAndTheControllersCounters) {
    loadMission(1);
    startMission();
    // The two kills are sent to "Broadcaster", so the 2 read below also shows that they reached
    // the controller's counter.
    kill(2);
    tw::AutomationAccess access(engine());
    EXPECT_EQ(access.read(pathOf(engine(), "GameController.NoofEnemySoldiersDestroyed")), 2);
    EXPECT_EQ(access.read(pathOf(engine(), "Constants.isGameSlow")), false);
    // The untouched value is 10, as the next test checks; 300 is what stands after mission 1 has
    // been loaded and started.
    EXPECT_EQ(access.read(pathOf(engine(), "Constants.TimeForWave")), 300.0f);
    // An integer is written to a float field, and the result is read from the C++ variable itself
    // to show that the write reached it and was converted.
    access.write(pathOf(engine(), "Constants.TimeForWave"), 1);
    EXPECT_EQ(Constants::TimeForWave, 1.0f);
}

// Registration is what lets a scene file name a type and its fields: one object per core type, each field
// written as a fresh component encodes it, loads without an error and reads back the same.
TEST_F(RegisterCoreTest, EveryCoreTypeLoadsFromASceneFileWithEveryField) {
    const tw::TypeRegistry before; // what every registry starts with
    tw::TypeRegistry withCore;
    registerCore(withCore);

    struct NullRefs : tw::RefWriter {
        tw::Json object(const tw::GameObject*) override { return nullptr; }
    } refs;
    tw::Json doc = {{"objects", tw::Json::array()}};
    std::vector<std::string> types;
    for (const std::string& name : withCore.typeNames()) {
        const tw::TypeDescription* d = engine().registry().find(name);
        if (before.find(name) || !d || d->abstract())
            continue;
        std::shared_ptr<tw::Component> fresh = d->create();
        tw::Json component = {{"type", name}};
        for (const tw::FieldDescription& f : d->fields())
            component[f.name] = f.encode(*fresh, refs);
        doc["objects"].push_back({{"name", "Probe" + name}, {"active", false}, {"components", {component}}});
        types.push_back(name);
    }
    ASSERT_FALSE(types.empty());

    tw::SceneLoader loader(engine());
    tw::SceneLoader::Built built;
    try {
        built = loader.build(doc, "core-types.json");
    } catch (const tw::DataError& e) {
        FAIL() << e.what();
    }
    ASSERT_EQ(built.roots.size(), types.size());
    for (size_t i = 0; i < types.size(); ++i) {
        tw::Component* c = built.roots[i]->getComponent(types[i]);
        ASSERT_NE(c, nullptr) << types[i];
        for (const tw::FieldDescription& f : c->type().fields())
            EXPECT_EQ(f.encode(*c, refs), doc["objects"][i]["components"][0][f.name]) << types[i] << "." << f.name;
    }
    for (tw::GameObject* root : built.roots)
        scene().destroy(root);
}

} // namespace
} // namespace coretest
