/*
 * Exercises the life of scene objects: delayed removal, copying, lookup by tag, name and
 * component, clearing for a load, and poses through parents. Objects are created in the fixture's
 * scene and watched through ObjectRef handles, which can still be asked after the object is gone,
 * unlike raw pointers. Removal by destroy is checked after a step has run. The Euler angle test
 * needs no scene and fixes the rotation convention that the pose test relies on.
 */
#include <gtest/gtest.h>

#include "platform/core/MathUtil.h"
#include "platform/render/gui/UIEvent.h"
#include "support/EngineFixture.h"
#include "support/Recorder.h"

namespace tw::test {
namespace {

// A component that points at other objects, to check that copies point into the copy.
class Linker : public Behaviour {
public:
    ObjectRef target;
    Ref<Recorder> recorder;
    std::vector<ObjectRef> list;
    int value = 0;
    UIEvent<int> changed; // receivers in nested records; handlers added in code
};

class ObjectsTest : public EngineFixture {
protected:
    ObjectsTest() {
        Recorder::registerType(engine().registry());
        // Linker's fields are registered by name, among them plain, listed and nested references,
        // so the copy test covers the different places a reference can sit.
        engine()
            .registry()
            .add<Linker>("Linker")
            .field("target", &Linker::target)
            .field("recorder", &Linker::recorder)
            .field("list", &Linker::list)
            .field("value", &Linker::value)
            .field("changed", &Linker::changed);
    }
};

TEST_F(ObjectsTest, DestroyAfterDelayCountsScaledTime) {
    GameObject* o = scene().createObject("Soldier");
    ObjectRef ref(o);
    scene().destroy(o, 2.0f);
    // Scaled time adds up to 1.9 here, stays there through the 5 seconds at scale 0, and reaches
    // 2.1 with the last 0.2, just past the delay of 2.
    stepSeconds(1.9);
    EXPECT_TRUE(ref);
    engine().time().setTimeScale(0.0f);
    stepSeconds(5.0);
    EXPECT_TRUE(ref) << "time scale 0 holds the removal";
    engine().time().setTimeScale(1.0f);
    stepSeconds(0.2);
    EXPECT_FALSE(ref) << "a held handle answers gone";
    EXPECT_EQ(scene().find("Soldier"), nullptr);
}

TEST_F(ObjectsTest, InstantiateCopiesFieldsAndRemapsInnerReferences) {
    GameObject* outside = scene().createObject("Outside");
    GameObject* root = scene().createObject("Root");
    GameObject* child = scene().createObject("Child", &root->transform());
    auto* rec = child->addComponent<Recorder>();
    rec->label = "inner";
    auto* link = root->addComponent<Linker>();
    link->target = child;
    link->recorder = rec;
    // One reference inside the copied tree and one outside it: the first must be remapped, the
    // second kept.
    link->list = {ObjectRef(child), ObjectRef(outside)};
    link->value = 7;
    link->changed.targets = {{ObjectRef(child), "Ping"}};
    int originalHeard = 0;
    link->changed.addListener([&](const int&) { ++originalHeard; });
    child->transform().setLocalPosition({1, 2, 3});

    // glm::quat takes w first, so this is the identity rotation and the copy is only moved.
    GameObject* copy = scene().instantiate(*root, glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0));
    auto* l2 = copy->getComponent<Linker>();
    ASSERT_NE(l2, nullptr);
    GameObject* child2 = &copy->transform().child(0)->gameObject();
    EXPECT_NE(child2, child);
    EXPECT_EQ(l2->value, 7);
    EXPECT_EQ(l2->target.get(), child2);
    EXPECT_EQ(l2->recorder.get(), child2->getComponent<Recorder>());
    EXPECT_EQ(l2->recorder->label, "inner");
    ASSERT_EQ(l2->list.size(), 2u);
    EXPECT_EQ(l2->list[0].get(), child2);
    EXPECT_EQ(l2->list[1].get(), outside) << "references outside the copy stay";
    // The copied root stands at (10, 0, 0) unrotated, so the child's local (1, 2, 3) gives (11, 2,
    // 3) in the world.
    EXPECT_TRUE(nearlyEqual(child2->transform().position(), {11, 2, 3}));
    ASSERT_EQ(l2->changed.targets.size(), 1u);
    EXPECT_EQ(l2->changed.targets[0].target.get(), child2) << "a receiver inside a record points into the copy";
    // Invoked on the copy after its target was checked; the lambda captured originalHeard by
    // reference, so a copied listener would raise the count.
    l2->changed.invoke(1);
    EXPECT_EQ(originalHeard, 0) << "handlers added in code stay with the original";
}

TEST_F(ObjectsTest, TagIndexFollowsActivationAndRetagging) {
    GameObject* a = scene().createObject("A");
    GameObject* b = scene().createObject("B");
    a->setTag("IslandEnemy");
    b->setTag("IslandEnemy");
    EXPECT_EQ(scene().findWithTag("IslandEnemy").size(), 2u);
    a->setActive(false);
    EXPECT_EQ(scene().findWithTag("IslandEnemy"), (std::vector<GameObject*>{b}));
    a->setActive(true);
    b->setTag("BoatEnemy");
    // Comparing the whole list also shows that A, taken out and put back, is listed once and that
    // B has left its old tag.
    EXPECT_EQ(scene().findWithTag("IslandEnemy"), (std::vector<GameObject*>{a}));
    EXPECT_EQ(scene().findOneWithTag("BoatEnemy"), b);
    scene().destroy(a);
    step();
    EXPECT_TRUE(scene().findWithTag("IslandEnemy").empty());
}

TEST_F(ObjectsTest, FindByNamePathAndComponent) {
    GameObject* hud = scene().createObject("HUD");
    GameObject* fire = scene().createObject("FireButton", &hud->transform());
    GameObject* inner = scene().createObject("Glyph", &fire->transform());
    inner->addComponent<Recorder>();
    EXPECT_EQ(scene().find("HUD/FireButton"), fire);
    // A bare name finds an object below the root too; the path form above names its parents.
    EXPECT_EQ(scene().find("FireButton"), fire);
    EXPECT_EQ(scene().find("HUD/Nope"), nullptr);
    EXPECT_NE(hud->getComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(inner->getComponentInParent<Recorder>(), nullptr);
    EXPECT_EQ(hud->getComponent<Recorder>(), nullptr);
    // Glyph itself stays active, but its parent is off, so the component search below must skip it
    // as well unless asked to include inactive objects.
    fire->setActive(false);
    EXPECT_EQ(scene().find("FireButton"), nullptr) << "find sees active objects only";
    EXPECT_EQ(scene().findAny("FireButton"), fire);
    EXPECT_EQ(hud->getComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(hud->getComponentInChildren<Recorder>(true), nullptr);
}

TEST_F(ObjectsTest, PersistentObjectsSurviveClearing) {
    GameObject* ads = scene().createObject("AdsManager");
    GameObject* level = scene().createObject("Level");
    scene().dontDestroyOnLoad(ads);
    // Taken before clearing, since the raw pointer to Level must not be used afterwards.
    ObjectRef a(ads), l(level);
    scene().clearForLoad();
    EXPECT_TRUE(a);
    EXPECT_FALSE(l);
}

TEST(TransformMath, EulerAnglesRoundTripInEngineConvention) {
    struct Case {
        glm::vec3 euler;
    };
    for (glm::vec3 e : {glm::vec3(0, 90, 0), glm::vec3(30, 45, 10), glm::vec3(350, 200, 5), glm::vec3(0, 0, 270)}) {
        glm::vec3 back = quatToEuler(eulerToQuat(e));
        // Angles can come back as another triple for the same turn, so the forward directions are
        // compared. Roll about z leaves forward alone, as with (0, 0, 270), so this check does not
        // cover it.
        EXPECT_TRUE(nearlyEqual(eulerToQuat(back) * glm::vec3(0, 0, 1), eulerToQuat(e) * glm::vec3(0, 0, 1)));
        for (int i = 0; i < 3; ++i) {
            // Results lie in [0, 360): a pitch of 350 may not come back as -10.
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        EXPECT_NEAR(back.y, e.y, 1e-3f);
    }
    // A positive turn about +y turns forward toward +x; positive pitch looks down.
    EXPECT_TRUE(nearlyEqual(eulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0}));
    glm::vec3 down = eulerToQuat({90, 0, 0}) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(down.y, -1.0f, 1e-5f);
}

TEST_F(ObjectsTest, WorldPoseThroughParents) {
    GameObject* p = scene().createObject("P");
    GameObject* c = scene().createObject("C", &p->transform());
    p->transform().setPosition({10, 0, 0});
    p->transform().setEulerAngles({0, 90, 0});
    c->transform().setLocalPosition({0, 0, 2});
    // The parent's yaw of 90 turns the local (0, 0, 2) into (2, 0, 0); adding its position (10, 0,
    // 0) gives (12, 0, 0).
    EXPECT_TRUE(nearlyEqual(c->transform().position(), {12, 0, 0}));
    c->transform().setParent(nullptr);
    EXPECT_TRUE(nearlyEqual(c->transform().position(), {12, 0, 0})) << "world pose stays when unparented";
    // The child had no turn of its own; the 90 degrees came from the parent and must now be held
    // in its own rotation.
    EXPECT_NEAR(c->transform().eulerAngles().y, 90.0f, 1e-3f);
}

} // namespace
} // namespace tw::test
