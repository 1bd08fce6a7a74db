// Ray casts: every shape, triggers, layer masks, maximum length, and what a cast must not see.
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <thread>

#include "PhysicsFixture.h"
#include "platform/scene/Camera.h"

namespace tw::test {
namespace {

// Places colliders on or near a ray, casts it through Physics::raycast, and compares the object
// struck, the distance and the normal with values worked out by hand. The tables hold one scene
// per row: a row builds its target, the loop casts at it and then destroys it, so that rows cannot
// disturb each other. The remaining tests change a scene between casts and expect the next cast to
// show the change, mostly with no simulation step in between. The fixture supplies the scene and
// the helpers that create objects and step the engine.
class RaycastTest : public PhysicsFixture {};

// The target already stands at (0, 0, 10) when make adds its colliders. The distance is in world
// units from the origin, whatever the length of the direction, and the normal is normalised before
// it is compared.
struct ShapeCase {
    const char* name;
    std::function<void(RaycastTest&, GameObject&)> make;
    glm::vec3 origin;
    glm::vec3 direction;
    float distance;
    glm::vec3 normal;
    float tolerance;
};

TEST_F(RaycastTest, HitsEveryShapeAtItsSurface) {
    // Distances follow from the target's centre at z = 10. The sphere struck 0.6 off centre is met
    // sqrt(1 - 0.36) = 0.8 before its centre, hence 9.2 and the normal (0, 0.6, -0.8). The plane
    // is a slab whose top is at y = 0: from below the ray stops at the underside, so its thickness
    // comes off the 7 units.
    const ShapeCase cases[] = {
        {"box",
         [](RaycastTest&, GameObject& o) {
             o.addComponent<BoxCollider>()->size = {2, 2, 2};
         },
         {0, 0, 0},
         {0, 0, 1},
         9.0f,
         {0, 0, -1},
         1e-3f},
        {"box with centre",
         [](RaycastTest&, GameObject& o) {
             auto* b = o.addComponent<BoxCollider>();
             // The offset moves the unit box to z = 9, so its front face lies at 8.5.
             b->center = {0, 0, -1};
         },
         {0, 0, 0},
         {0, 0, 1},
         8.5f,
         {0, 0, -1},
         1e-3f},
        {"scaled box",
         [](RaycastTest&, GameObject& o) {
             // The collider takes on the object's scale: a unit box becomes 4 wide, and its front
             // face lies at 10 - 2 = 8.
             o.transform().setLocalScale({4, 4, 4});
             o.addComponent<BoxCollider>();
         },
         {0, 0, 0},
         {0, 0, 1},
         8.0f,
         {0, 0, -1},
         1e-3f},
        {"box from above",
         [](RaycastTest&, GameObject& o) {
             o.addComponent<BoxCollider>()->size = {2, 2, 2};
         },
         {0, 20, 10},
         {0, -1, 0},
         19.0f,
         {0, 1, 0},
         1e-3f},
        {"sphere",
         [](RaycastTest&, GameObject& o) { o.addComponent<SphereCollider>()->radius = 1.0f; },
         {0, 0, 0},
         {0, 0, 1},
         9.0f,
         {0, 0, -1},
         1e-2f},
        {"sphere off centre",
         [](RaycastTest&, GameObject& o) { o.addComponent<SphereCollider>()->radius = 1.0f; },
         {0, 0.6f, 0},
         {0, 0, 1},
         9.2f,
         {0, 0.6f, -0.8f},
         1e-2f},
        {"capsule along z",
         [](RaycastTest&, GameObject& o) {
             auto* c = o.addComponent<CapsuleCollider>();
             // The height includes both round ends, so the capsule reaches 1.5 either way from its
             // centre and begins at z = 8.5.
             c->height = 3.0f;
             c->direction = 2;
         },
         {0, 0, 0},
         {0, 0, 1},
         8.5f,
         {0, 0, -1},
         1e-2f},
        {"capsule upright, side",
         [](RaycastTest&, GameObject& o) { o.addComponent<CapsuleCollider>(); },
         {0, 0.4f, 0},
         {0, 0, 1},
         9.5f,
         {0, 0, -1},
         1e-2f},
        {"capsule upright, top",
         [](RaycastTest&, GameObject& o) { o.addComponent<CapsuleCollider>(); },
         {0, 10, 10},
         {0, -1, 0},
         9.0f,
         {0, 1, 0},
         1e-2f},
        {"triangle mesh",
         [](RaycastTest&, GameObject& o) {
             // The scale applies to mesh vertices too: the cube's front face moves from 9.5 to 9.
             o.transform().setLocalScale({2, 2, 2});
             o.addComponent<MeshCollider>()->mesh.name = "Cube";
         },
         {0, 0.3f, 0},
         {0, 0, 1},
         9.0f,
         {0, 0, -1},
         1e-3f},
        {"convex mesh",
         [](RaycastTest&, GameObject& o) {
             auto* m = o.addComponent<MeshCollider>();
             m->mesh.name = "Cube";
             m->convex = true;
         },
         {0, 0.2f, 0},
         {0, 0, 1},
         9.5f,
         {0, 0, -1},
         1e-2f},
        {"inline mesh",
         [](RaycastTest&, GameObject& o) {
             auto* m = o.addComponent<MeshCollider>();
             // Seen from the ray's side these corners run clockwise; (b - a) x (c - a) points
             // along +z. The reported normal must still face the ray, along -z.
             m->vertices = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
             m->triangles = {0, 1, 2};
         },
         {0, 0, 0},
         {0, 0, 1},
         10.0f,
         {0, 0, -1},
         1e-3f},
        {"plane from above",
         [](RaycastTest&, GameObject& o) { o.addComponent<PlaneCollider>(); },
         {1, 7, 12},
         {0, -1, 0},
         7.0f,
         {0, 1, 0},
         1e-3f},
        {"plane from below",
         [](RaycastTest&, GameObject& o) { o.addComponent<PlaneCollider>(); },
         {1, -7, 12},
         {0, 1, 0},
         7.0f - PlaneCollider::kThickness,
         {0, -1, 0},
         1e-3f},
        {"character controller",
         [](RaycastTest&, GameObject& o) { o.addComponent<CharacterController>(); },
         {0, 0, 0},
         {0, 0, 1},
         9.5f,
         {0, 0, -1},
         1e-2f},
        {"trigger",
         [](RaycastTest&, GameObject& o) {
             auto* b = o.addComponent<BoxCollider>();
             // A cast with default arguments reports triggers just like solid colliders.
             b->isTrigger = true;
         },
         {0, 0, 0},
         {0, 0, 1},
         9.5f,
         {0, 0, -1},
         1e-3f},
        {"child of a rigid body",
         [](RaycastTest& t, GameObject& o) {
             o.addComponent<Rigidbody>()->useGravity = false;
             // The position is in world space even with a parent given: the part's front face is
             // at 8 - 0.5 = 7.5, not at 17.5. The collider belongs to the body on the parent, but
             // the hit may name the child.
             t.box("Part", {0, 0, 8}, {1, 1, 1}, &o.transform());
         },
         {0, 0, 0},
         {0, 0, 1},
         7.5f,
         {0, 0, -1},
         1e-3f},
        {"ray not unit length",
         [](RaycastTest&, GameObject& o) { o.addComponent<BoxCollider>(); },
         {0, 0, 0},
         {0, 0, 7},
         9.5f,
         {0, 0, -1},
         1e-3f},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = object("Target", {0, 0, 10});
        // No step runs between building the target and casting, so the cast itself has to pick up
        // the new colliders.
        c.make(*this, *o);
        auto hit = Physics::raycast(c.origin, c.direction);
        // A failed ASSERT leaves the whole test, which keeps the lines below from reading an empty
        // optional but also skips the remaining rows.
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->distance, c.distance, c.tolerance);
        glm::vec3 n = glm::normalize(c.normal);
        // A dot product above 0.999 allows about 2.5 degrees between the two unit vectors.
        EXPECT_GT(glm::dot(hit->normal, n), 0.999f) << hit->normal.x << " " << hit->normal.y << " " << hit->normal.z;
        // The point must lie on the ray at the reported distance. For the row with direction (0,
        // 0, 7) this holds only if distances are measured along the normalised direction.
        EXPECT_NEAR(glm::length(hit->point - (c.origin + glm::normalize(c.direction) * hit->distance)), 0.0f, 1e-3f);
        GameObject* struck = &hit->gameObject();
        // The parent is allowed for the row whose collider sits on a child of the target.
        EXPECT_TRUE(struck == o || struck->transform().parent() == &o->transform());
        // Clears the ray for the next row, and the repeated cast shows that a destroyed object is
        // gone at once, without a step.
        scene().destroyImmediate(o);
        EXPECT_FALSE(Physics::raycast(c.origin, c.direction).has_value()) << "gone with its object";
    }
}

TEST_F(RaycastTest, MasksAndMaximumLength) {
    // An unknown name gives -1, which must not reach the shift that builds the mask below, so the
    // test stops here.
    ASSERT_GE(Physics::layerIndex("EnemyBase"), 8) << "a project layer";
    box("Near", {0, 0, 10})->gameObject().setLayer(Physics::layerIndex("EnemyBase"));
    box("Far", {0, 0, 20});
    // This is the nearest of the three boxes, so a cast whose mask wrongly let its layer through
    // would report it instead of Near.
    box("Unseen", {0, 0, 5})->gameObject().setLayer(2); // "Ignore Raycast"
    const int enemy = 1 << Physics::layerIndex("EnemyBase");
    // The front faces are at 4.5 (Unseen), 9.5 (Near) and 19.5 (Far). A limit of 9.4 therefore
    // misses Near and 9.6 reaches it, while 19.4 with layer 0 alone passes through Near and ends
    // just before Far. The row with layer 9 needs EnemyBase to have some other index.
    struct Case {
        const char* name;
        float maxDistance;
        int mask;
        const char* expected; // null: no hit
    } cases[] = {
        {"default mask skips Ignore Raycast", Physics::kInfinity, Physics::kDefaultRaycastLayers, "Near"},
        {"every layer", Physics::kInfinity, Physics::kAllLayers, "Unseen"},
        {"only the default layer", Physics::kInfinity, 1 << 0, "Far"},
        {"only EnemyBase", Physics::kInfinity, enemy, "Near"},
        {"a layer nobody is on", Physics::kInfinity, 1 << 9, nullptr},
        {"too short", 9.4f, Physics::kDefaultRaycastLayers, nullptr},
        {"just long enough", 9.6f, Physics::kDefaultRaycastLayers, "Near"},
        {"short, past the near one's layer", 19.4f, 1 << 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto hit = Physics::raycast({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->gameObject().name(), c.expected);
    }
    EXPECT_EQ(Physics::layerIndex("NoSuchLayer"), -1);
}

TEST_F(RaycastTest, UnlimitedRaysReachFarObjects) {
    // The front face is at 30000 - 5 = 29995. Floats of this size are about 0.002 apart, so the
    // tolerance is wider than in the other tests.
    box("Far", {0, 0, 30000}, {10, 10, 10});
    // Off the ray in both directions, this box must never be reported; it only stretches the scene
    // sideways.
    box("Side", {500, 0, 0});
    auto hit = Physics::raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 29995.0f, 0.05f);
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, -1}).has_value());
}

TEST_F(RaycastTest, SkipsWhatIsNotLive) {
    // The boxes that must be skipped all stand nearer than Live, so any one left in by mistake
    // would be struck first.
    box("Inactive", {0, 0, 4})->gameObject().setActive(false);
    box("Disabled", {0, 0, 6})->setEnabled(false);
    scene().destroyImmediate(&box("Destroyed", {0, 0, 8})->gameObject());
    GameObject* parent = object("Parent", {0, 0, 0});
    box("UnderInactive", {0, 0, 10}, {1, 1, 1}, &parent->transform());
    // Deactivating the parent must take the child's collider out as well, though the child itself
    // was not touched.
    parent->setActive(false);
    box("Live", {0, 0, 12});
    auto hit = Physics::raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject().name(), "Live");
    // With its parent active again the child at z = 10 is back in front of Live, and the cast sees
    // it without a step.
    parent->setActive(true);
    hit = Physics::raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject().name(), "UnderInactive");
}

TEST_F(RaycastTest, SeesCollidersCreatedAndMovedThisFrame) {
    // The simulation has already run once before the first collider is made. No further step
    // follows in this test, so each change below must reach the cast by itself.
    step();
    BoxCollider* b = box("New", {0, 0, 10});
    auto hit = Physics::raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);

    b->transform().setPosition({0, 0, 5});
    hit = Physics::raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);

    // A static child follows its moving parent.
    GameObject* parent = object("Carrier", {0, 0, 0});
    box("Rider", {3, 0, 10}, {1, 1, 1}, &parent->transform());
    // Moving the carrier puts Rider at (0, 0, 10), on the ray but behind New, whose front face is
    // at 4.5.
    parent->transform().setPosition({-3, 0, 0});
    hit = Physics::raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject().name(), "New");
    // Rider is now at z = 4 with its front face at 3.5, one unit ahead of New.
    parent->transform().setPosition({-3, 0, -6});
    hit = Physics::raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject().name(), "Rider");
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);

    // A size changed in code counts as well.
    b->size = {1, 1, 4};
    // Takes Rider out of the way. New, now 4 deep around z = 5, must begin at z = 3; with its old
    // size it would still give 4.5.
    parent->setActive(false);
    hit = Physics::raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 3.0f, 1e-3f);
}

TEST_F(RaycastTest, TurnedShapesBodyPartsAndStartsInside) {
    struct Case {
        const char* name;
        std::function<void(RaycastTest&, GameObject&)> make;
        glm::vec3 origin;
        glm::vec3 direction;
        // Measured along the normalised direction, as in the table of shapes.
        std::optional<float> distance; // none: no hit
        glm::vec3 normal;
    };
    // The corner and edge rows expect a box with rounding of radius 0.04 around a core of half
    // size 0.96. Along the diagonal the ray meets the corner at sqrt(3) * (5 - 0.96) - 0.04 =
    // 6.958, where a sharp corner would give sqrt(3) * 4 = 6.928; the tolerance of 0.001 tells the
    // two apart.
    const Case cases[] = {
        {"box turned 45 degrees, struck on its edge-on face",
         [](RaycastTest&, GameObject& o) {
             // The nearest edge is now at z = 10 - sqrt(2), straight ahead of x = 0. At x = 0.5
             // the 45 degree face has receded by another 0.5, which gives 9.086.
             o.transform().setEulerAngles({0, 45, 0});
             o.addComponent<BoxCollider>()->size = {2, 2, 2};
         },
         {0.5f, 0, 0}, {0, 0, 1}, 10.0f - std::sqrt(2.0f) + 0.5f, {1, 0, -1}},
        {"box tilted, from above",
         [](RaycastTest&, GameObject& o) {
             // Straight above the centre, the tilted top face is 1 / cos(30) = 1.155 up instead of
             // 1, so the ray travels 8.845.
             o.transform().setEulerAngles({30, 0, 0});
             o.addComponent<BoxCollider>()->size = {2, 2, 2};
         },
         {0, 10, 10}, {0, -1, 0}, 10.0f - 1.0f / std::cos(glm::radians(30.0f)), {0, 0.866f, 0.5f}},
        {"box struck on its rounded corner",
         [](RaycastTest&, GameObject& o) { o.addComponent<BoxCollider>()->size = {2, 2, 2}; },
         {5, 5, 15}, {-1, -1, -1}, std::sqrt(3.0f) * (5.0f - 0.96f) - 0.04f, {1, 1, 1}},
        {"box struck on its rounded edge",
         [](RaycastTest&, GameObject& o) { o.addComponent<BoxCollider>()->size = {2, 2, 2}; },
         {5, 5, 10}, {-1, -1, 0}, std::sqrt(2.0f) * (5.0f - 0.96f) - 0.04f, {1, 1, 0}},
        {"sphere grazed near its rim",
         [](RaycastTest&, GameObject& o) { o.addComponent<SphereCollider>()->radius = 1.0f; },
         {0.99f, 0, 0}, {0, 0, 1}, 10.0f - std::sqrt(1.0f - 0.99f * 0.99f), {0.99f, 0, -0.141f}},
        {"capsule lying along x, on its round end",
         [](RaycastTest&, GameObject& o) {
             auto* c = o.addComponent<CapsuleCollider>();
             // Half the height is 2, so the round end is at x = -2, 8 units from the start at x =
             // -10.
             c->height = 4.0f;
             c->direction = 0;
         },
         {-10, 0, 10}, {1, 0, 0}, 8.0f, {-1, 0, 0}},
        {"capsule part of a body, turned",
         [](RaycastTest& t, GameObject& o) {
             o.addComponent<Rigidbody>()->useGravity = false;
             GameObject* part = t.object("Part", {0, 0, 10}, &o.transform());
             // Turned, the capsule reaches 1.5 towards the ray and is struck at 8.5. If the part's
             // own rotation were lost inside the body, its side would be struck at 9.5.
             part->transform().setEulerAngles({90, 0, 0}); // its axis along z now
             part->addComponent<CapsuleCollider>()->height = 3.0f;
         },
         {0, 0, 0}, {0, 0, 1}, 8.5f, {0, 0, -1}},
        {"sphere part of a body beside a box part",
         [](RaycastTest& t, GameObject& o) {
             o.addComponent<Rigidbody>()->useGravity = false;
             // The block spans x from 2.5 to 3.5 and is missed; the ray must find the ball, whose
             // surface begins at 12 - 1 = 11. Both parts have to keep their own offsets from the
             // body.
             t.box("Block", {3, 0, 10}, {1, 1, 1}, &o.transform());
             t.sphere("Ball", {0, 0, 12}, 1.0f, &o.transform());
         },
         {0, 0, 0}, {0, 0, 1}, 11.0f, {0, 0, -1}},
        {"ray starting inside a box", [](RaycastTest&, GameObject& o) { o.addComponent<BoxCollider>()->size = {4, 4, 4}; },
         {0, 0, 10}, {0, 0, 1}, std::nullopt, {}},
        {"ray starting inside a sphere", [](RaycastTest&, GameObject& o) { o.addComponent<SphereCollider>()->radius = 2; },
         {0, 0, 10.5f}, {1, 0, 0}, std::nullopt, {}},
        {"ray starting inside a capsule", [](RaycastTest&, GameObject& o) { o.addComponent<CapsuleCollider>()->height = 6; },
         {0, 2.5f, 10}, {0, 1, 0}, std::nullopt, {}},
        {"ray passing beside a capsule's end", [](RaycastTest&, GameObject& o) { o.addComponent<CapsuleCollider>(); },
         {0.45f, 0.85f, 0}, {0, 0, 1}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = object("Target", {0, 0, 10});
        c.make(*this, *o);
        auto hit = Physics::raycast(c.origin, c.direction);
        // A ray that starts inside a shape reports nothing, not even the far side on its way out.
        // The ray beside the capsule passes 0.45 across and 0.35 above the centre of the round
        // end, 0.57 away against a radius of 0.5: inside the capsule's bounding box, yet a miss.
        if (!c.distance) {
            // The streamed distance is evaluated only when the check fails, and then there is a
            // hit to read it from.
            EXPECT_FALSE(hit.has_value()) << hit->distance;
        } else {
            ASSERT_TRUE(hit.has_value());
            EXPECT_NEAR(hit->distance, *c.distance, 1e-3f);
            EXPECT_GT(glm::dot(hit->normal, glm::normalize(c.normal)), 0.999f)
                << hit->normal.x << " " << hit->normal.y << " " << hit->normal.z;
        }
        scene().destroyImmediate(o);
    }
}

TEST_F(RaycastTest, TheNearestOfManyAlongTheRayWhateverTheirOrder) {
    // Made far to near, and near to far: a cast that stops looking past its nearest hit so far must
    // still find the nearest of all.
    for (bool farFirst : {true, false}) {
        SCOPED_TRACE(farFirst ? "far first" : "near first");
        std::vector<GameObject*> made;
        for (int i = 0; i < 12; ++i) {
            // The number in the name follows the position, not the order of creation: Box0 is at z
            // = 10 and Box11 at z = 65 in both passes.
            const int k = farFirst ? 11 - i : i;
            made.push_back(&box("Box" + std::to_string(k), {0, 0, 10.0f + 5.0f * float(k)}, {2, 2, 2})->gameObject());
        }
        // A broad slab in the middle of the row, overlapping Box6. Its large bounds take in many
        // of the other boxes, though it is not the nearest from either end.
        made.push_back(&box("Wide", {0, 0, 40}, {60, 60, 1})->gameObject());
        auto hit = Physics::raycast({0, 0, 0}, {0, 0, 1});
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->gameObject().name(), "Box0");
        EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);
        // From behind, the order is reversed: the far face of Box11 at z = 66 comes first.
        hit = Physics::raycast({0, 0, 100}, {0, 0, -1});
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->gameObject().name(), "Box11");
        // Without this the second pass would find the first pass's boxes still in place.
        for (GameObject* o : made)
            scene().destroyImmediate(o);
    }
}

TEST_F(RaycastTest, ACastOffALayerLeavesItsMovesForTheCastThatSeesIt) {
    const int enemyBase = Physics::layerIndex("EnemyBase");
    BoxCollider* moving = box("Moving", {0, 0, 10});
    moving->gameObject().setLayer(enemyBase);
    box("Back", {0, 0, 30});
    step();
    // The box moves after the step, and the next cast leaves its layer out. That cast must not
    // lose the pending move: the one after it has to report 19.5, not the old 9.5.
    moving->transform().setPosition({0, 0, 20});
    auto hit = Physics::raycast({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, 1 << 0);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject().name(), "Back");
    hit = Physics::raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject().name(), "Moving");
    EXPECT_NEAR(hit->distance, 19.5f, 1e-3f) << "where it went, not where it was";
    // Moved again and put on the seen layer while it waits.
    moving->transform().setPosition({0, 0, 15});
    // This cast looks at neither box's layer, provided EnemyBase is not layer 9, so the move to z
    // = 15 is still waiting when the layer changes.
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 25.0f, 1 << 9).has_value());
    // The change of layer and the waiting move must both count in the next cast: 15 - 0.5 = 14.5.
    moving->gameObject().setLayer(0);
    hit = Physics::raycast({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, 1 << 0);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 14.5f, 1e-3f);
}

TEST_F(RaycastTest, HudButtonThroughAnOrthographicCamera) {
    // The size is set before the camera converts anything, because pixels and world positions are
    // related through it.
    engine().screen().width = 1280;
    engine().screen().height = 720;
    const int ui = Physics::layerIndex("UI");
    GameObject* cam = object("HUDCamera", {0, 0, -10});
    auto* camera = cam->addComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    BoxCollider* button = box("FireButton", {3, -2, 0}, {1, 1, 0.1f});
    // The button is a trigger on the UI layer, so the cast needs both the layer's bit in its mask
    // and triggers included.
    button->isTrigger = true;
    button->gameObject().setLayer(ui);
    button->gameObject().setTag("FireButton");

    // Goes from world to screen and back to a ray. The hit shows that the two conversions agree,
    // since an error of more than half a unit sideways would miss the button.
    glm::vec3 screen = camera->worldToScreenPoint({3, -2, 0});
    auto hit = Physics::raycast(camera->screenPointToRay({screen.x, screen.y}), Physics::kInfinity, 1 << ui);
    ASSERT_TRUE(hit.has_value());
    EXPECT_TRUE(hit->gameObject().compareTag("FireButton"));
    // A hundred pixels to the right is past the edge of the button, which reaches 0.5 from its
    // centre.
    EXPECT_FALSE(Physics::raycast(camera->screenPointToRay({screen.x + 100, screen.y}), Physics::kInfinity, 1 << ui));
}

TEST_F(RaycastTest, NothingWithoutAWorldOrFromAnotherThread) {
    box("Box", {0, 0, 10});
    // Must exist before the thread starts, so that the message logged there is caught.
    LogCapture log;
    std::optional<RaycastHit> fromThread;
    // The box is on the ray, so an empty result means the cast was refused because of its thread.
    // Joining before the result is read keeps the two threads from touching it at once.
    std::thread t([&] { fromThread = Physics::raycast({0, 0, 0}, {0, 0, 1}); });
    t.join();
    EXPECT_FALSE(fromThread.has_value());
    EXPECT_TRUE(log.contains("main thread"));
    // A zero vector cannot be normalised, so the cast has no direction and must report nothing,
    // even on the main thread.
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 0}).has_value()) << "a zero direction";
}

} // namespace
} // namespace tw::test
