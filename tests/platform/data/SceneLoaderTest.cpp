/*
 * Loads scenes and prefabs from JSON and checks the objects that come out and the text of the
 * errors. The fixture registers two component types and points the engine at the fixture folders,
 * which has to happen before a document naming them is built. Good files are loaded by the scene
 * manager or the prefab library and inspected in the live scene. Faulty documents go through
 * errorOf, which builds them directly and hands back the DataError text to search.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/DataError.h"
#include "platform/core/Log.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/data/SceneLoader.h"
#include "support/EngineFixture.h"
#include "support/Recorder.h"

namespace tw::test {
enum class LinkMode { Off, On };
} // namespace tw::test

// A name's position is the value of its enumerator, so this order has to follow LinkMode. The size
// also sets the range in the error for a bad number: two names give "0 to 1", and 2 is refused.
template <>
struct tw::EnumNames<tw::test::LinkMode> {
    static constexpr std::array<const char*, 2> names{"Off", "On"};
};

namespace tw::test {
namespace {

class Linker : public Behaviour {
public:
    ObjectRef target;
    std::vector<ObjectRef> list;
    int value = 0;
    std::uint8_t small = 0;
    LinkMode mode = LinkMode::Off;
    glm::vec3 offset{0.0f};
    PrefabRef spawn; // instantiated only at run time
};

class SceneLoaderTest : public EngineFixture {
protected:
    SceneLoaderTest() {
        Recorder::registerType(engine().registry());
        engine()
            .registry()
            .add<Linker>("Linker")
            .field("target", &Linker::target)
            .field("list", &Linker::list)
            .field("value", &Linker::value)
            .field("small", &Linker::small)
            .field("mode", &Linker::mode)
            .field("offset", &Linker::offset)
            .field("spawn", &Linker::spawn);
        engine().prefabs().setFolder(testData("fixtures/loader/prefabs"));
        // List position is the scene's index, counted from 0, so loadScene(1) means Two. The first
        // name of an entry is the one reported as active, and OneAlias is only another way to ask
        // for One.
        engine().scenes().setBuildList({{"one.json", {"One", "OneAlias"}}, {"two.json", {"Two"}}, {"broken.json", {"Broken"}}},
                                       testData("fixtures/loader/scenes"));
    }

    // Error text for a scene document written to a temporary file.
    std::string errorOf(const std::string& json) {
        std::string path = tempDir() + "/bad.json";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before build opens it.
        std::ofstream(path) << json;
        try {
            // Calling the loader directly lets DataError reach the catch below; the scene manager
            // turns such a fault into a log entry and a false result.
            SceneLoader(engine()).build(path);
        } catch (const DataError& e) {
            return e.what();
        }
        // Reached only when the document was accepted. An exception of another type is not caught
        // here and fails the calling test.
        return "";
    }
};

TEST_F(SceneLoaderTest, PrefabsNestOverrideAndResolveReferences) {
    ASSERT_TRUE(engine().scenes().loadSceneNow("One"));
    GameObject* enemy = scene().find("Enemy1");
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->tag(), "IslandEnemy");
    auto* link = enemy->getComponent<Linker>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->value, 3) << "the scene overrides the prefab's value";
    EXPECT_EQ(link->target.get(), scene().find("HUD/FireButton")) << "scene paths resolve in the scene";
    ASSERT_EQ(link->list.size(), 2u);
    EXPECT_EQ(link->list[0].get(), enemy) << "\".\" is the prefab's root";
    EXPECT_EQ(link->list[1].get(), &enemy->transform().find("Gun/Muzzle")->gameObject());
    EXPECT_FALSE(enemy->transform().find("Head")->gameObject().activeSelf());
    EXPECT_EQ(enemy->transform().find("Gun")->gameObject().getComponent<Recorder>()->label, "gun1");
    EXPECT_EQ(scene().find("HUD")->layer(), engine().layers().index("UI"));
}

TEST_F(SceneLoaderTest, ScenesLoadByNameIndexAndAliasAtFrameEnd) {
    ASSERT_TRUE(engine().scenes().loadSceneNow("OneAlias"));
    EXPECT_EQ(engine().scenes().activeSceneName(), "One");
    GameObject* keeper = scene().find("Keeper");
    scene().dontDestroyOnLoad(keeper);
    // A true result means the request was accepted, not that the scene has changed; the swap
    // happens in the step below.
    ASSERT_TRUE(engine().scenes().loadScene(1));
    EXPECT_NE(scene().find("Enemy1"), nullptr) << "nothing changes before the frame ends";
    step();
    EXPECT_EQ(engine().scenes().activeSceneIndex(), 1);
    EXPECT_EQ(scene().find("Enemy1"), nullptr);
    EXPECT_NE(scene().find("Second"), nullptr);
    EXPECT_EQ(scene().find("Keeper"), keeper) << "persistent objects survive";
    ASSERT_TRUE(engine().scenes().loadScene("One"));
    step();
    EXPECT_NE(scene().find("Enemy1"), nullptr);
    LogCapture log;
    EXPECT_FALSE(engine().scenes().loadScene("Nowhere"));
    EXPECT_TRUE(log.contains("Nowhere"));
}

TEST_F(SceneLoaderTest, AFailedLoadKeepsTheCurrentScene) {
    ASSERT_TRUE(engine().scenes().loadSceneNow("Two"));
    LogCapture log;
    // The pointer in the log names the second object, so a loader that placed objects in the live
    // scene as it read them would already have added the first one. Scene Two has to stay in place
    // and active.
    EXPECT_FALSE(engine().scenes().loadSceneNow("Broken"));
    EXPECT_NE(scene().find("Second"), nullptr);
    EXPECT_EQ(scene().find("Fine"), nullptr) << "nothing of the broken file is left behind";
    EXPECT_EQ(engine().scenes().activeSceneName(), "Two");
    EXPECT_TRUE(log.contains("broken.json:/objects/1/components/0/value: expected a whole number, got \"fast\""));
}

// A scene of `levels` objects, each the only child of the one before; `innermost` is the last one's child.
std::string chain(int levels, const std::string& innermost = "") {
    // Each level opens one object and one array, so JSON depth grows by two per level: chain(2)
    // has the outer object and array plus two such pairs, six deep. Both loops must run equally
    // often or the brackets do not match.
    std::string s = R"({"objects": [)";
    for (int i = 0; i < levels; ++i)
        s += R"({"name": "L", "children": [)";
    s += innermost;
    for (int i = 0; i < levels; ++i)
        s += "]}";
    return s + "]}";
}

TEST_F(SceneLoaderTest, ErrorsNameTheFileAndPointer) {
    struct Case {
        std::string json;
        const char* where;
        const char* problem;
    };
    // A plain cast would turn 3000000000 into -1294967296, and -1 in eight bits into 255. The
    // depth cases hit two separate limits: chain(10000) runs into the 100 levels of JSON nesting,
    // while 41 chained objects are only 84 brackets deep and so reach the object limit of 40.
    // Soldier is itself three levels deep, so under 38 objects it reaches level 41 and fails.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "/objects/0/components/0/type",
         "unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "valu": 1}]}]})",
         "/objects/0/components/0/valu", "unknown field \"valu\" of Linker"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "offset": [1, 2]}]}]})",
         "/objects/0/components/0/offset", "expected [x, y, z]"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Linker", "target": "Q"}]}]}]})",
         "/objects/0/children/0/components/0/target", "no object \"Q\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "list": ["A", 5]}]}]})",
         "/objects/0/components/0/list/1", "expected an object path"},
        {R"({"objects": [{"prefab": "Missing"}]})", "/objects/0/prefab", "unknown prefab \"Missing\""},
        {R"({"objects": [{"name": "A", "layer": "Nowhere"}]})", "/objects/0/layer", "layer"},
        {R"({"objects": [{"name": "A", "transform": {"position": [0, 0, "x"]}}]})", "/objects/0/transform/position",
         "expected [x, y, z]"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "/objects/0/colour", "unknown key"},
        // A megabyte-long key is shown by its start: the message stays one readable line.
        {R"({"objects": [{"name": "A", ")" + std::string(1 << 20, 'k') + R"(": 1}]})",
         "/objects/0/kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...: unknown key \"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...\"", "of a scene object"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", ")" + std::string(1 << 20, 'k') + R"(": 1}]}]})",
         "/objects/0/components/0/kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...: unknown field", "of Linker"},
        {R"({"objects": [{"name": "A"},]})", "bad.json:1", "not valid JSON"},
        // Whole numbers that the member cannot hold, and enum values without a name, are errors, not wraps.
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "value": 3000000000}]}]})",
         "/objects/0/components/0/value", "a whole number from -2147483648 to 2147483647"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "small": -1}]}]})",
         "/objects/0/components/0/small", "a whole number from 0 to 255"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "value": 1.5}]}]})",
         "/objects/0/components/0/value", "expected a whole number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "mode": 2}]}]})",
         "/objects/0/components/0/mode", "one of \"Off\" \"On\" (or 0 to 1)"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "mode": "Sideways"}]}]})",
         "/objects/0/components/0/mode", "one of \"Off\" \"On\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "value": 1e309}]}]})",
         "bad.json:/objects/0/components/0/value", "number too large"},
        {chain(10000), "bad.json:/objects/0/children/0/children/0", "nested deeper than 100 levels"},
        {chain(SceneLoader::kMaxObjectDepth + 1), "/children/0", "objects nested deeper than 40 levels"},
        {chain(SceneLoader::kMaxObjectDepth - 2, R"({"prefab": "Soldier"})"), "/children/0/prefab",
         "prefab \"Soldier\" placed here nests objects deeper than 40 levels"},
    };
    for (const Case& c : cases) {
        std::string e = errorOf(c.json);
        EXPECT_NE(e.find(c.where), std::string::npos) << c.json << "\n -> " << e;
        EXPECT_NE(e.find(c.problem), std::string::npos) << c.json << "\n -> " << e;
        EXPECT_NE(e.find("bad.json"), std::string::npos) << e;
    }
}

// A prefab reached only through a field is built when the scene loads, and its fault names its own file.
TEST_F(SceneLoaderTest, PrefabsAFieldReachesAreCheckedAtLoadInTheirOwnFile) {
    // The two fields name the prefab in different ways, as the object a reference points to and as
    // a PrefabRef. Both passes share one engine, so a BadValue whose first build failed must fail
    // again and not be handed out half built.
    for (const char* field : {R"("target": {"prefab": "BadValue"})", R"("spawn": "BadValue")"}) {
        std::string e = errorOf(std::string(R"({"objects": [{"name": "A", "components": [{"type": "Linker", )") +
                                field + "}]}]}");
        // The pointer starts at /components because a prefab file holds one object at its top,
        // with no objects array around it.
        EXPECT_NE(e.find("BadValue.json:/components/0/value: expected a whole number"), std::string::npos) << e;
        EXPECT_EQ(e.find("bad.json"), std::string::npos) << e;
    }
    // Here 37 chained objects plus the three levels of Soldier make exactly 40; one more link is
    // the failing case above.
    EXPECT_EQ(errorOf(chain(SceneLoader::kMaxObjectDepth - 3, R"({"prefab": "Soldier"})")), "")
        << "a prefab that just fits under the depth limit";
}

TEST_F(SceneLoaderTest, APrefabThatContainsItselfIsAnError) {
    try {
        // Building Loop needs Loop again, so without a check the nesting would have no end. get
        // reports the fault by throwing, whereas tryGet answers an unknown name with null.
        engine().prefabs().get("Loop");
        FAIL() << "expected an error";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("contains itself"), std::string::npos) << e.what();
    }
    EXPECT_EQ(engine().prefabs().tryGet("Missing"), nullptr);
}

TEST_F(SceneLoaderTest, PrefabInstancesAreIndependentCopies) {
    GameObject& tmpl = engine().prefabs().get("Soldier");
    GameObject* a = scene().instantiate(tmpl);
    GameObject* b = scene().instantiate(tmpl);
    EXPECT_NE(a, b);
    // A reference inside the prefab has to be redirected to the copy's own Head. Copied as it
    // stands, it would make both instances point at the template's child.
    EXPECT_EQ(a->getComponent<Linker>()->target.get(), &a->transform().find("Head")->gameObject());
    EXPECT_EQ(b->getComponent<Linker>()->target.get(), &b->transform().find("Head")->gameObject());
    EXPECT_EQ(scene().findWithTag("IslandEnemy").size(), 2u) << "the template itself is not in the scene";
}

} // namespace
} // namespace tw::test
