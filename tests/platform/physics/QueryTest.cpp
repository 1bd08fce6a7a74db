// Overlap spheres, our ray cast next to Bullet's own and boxes' rounded surfaces, scene files with physics
// components, and a scene change clearing the world.
#include "PhysicsFixture.h"
#include "platform/core/DataError.h"
#include "platform/core/Random.h"
#include "platform/data/SceneLoader.h"
#include "platform/scene/SceneManager.h"

namespace tw::test {
namespace {

class QueryTest : public PhysicsFixture {};

TEST_F(QueryTest, OverlapSphereByLayer) {
    const int enemyBase = Physics::layerIndex("EnemyBase");
    // The index is used as a shift count below, so a negative one has to end the test here.
    ASSERT_GE(enemyBase, 0);
    box("BaseA", {10, 0, 0})->gameObject().setLayer(enemyBase);
    sphere("BaseB", {0, 0, -30}, 2.0f)->gameObject().setLayer(enemyBase);
    // Lies outside even the widest sphere used below, radius 1000, though its layer matches.
    box("FarBase", {2000, 0, 0})->gameObject().setLayer(enemyBase);
    box("Rock", {5, 0, 0});
    BoxCollider* zone = box("Zone", {0, 0, 0}, {4, 4, 4});
    zone->isTrigger = true;
    zone->gameObject().setLayer(enemyBase);
    // A compound body with parts on two layers is found once, by the part on the layer.
    GameObject* ship = object("Ship", {0, 0, 40});
    ship->addComponent<Rigidbody>()->useGravity = false;
    // The deck stays on the default layer, so the base mask leaves it out. Turret and Radar share
    // a body but are both expected, as the result lists colliders.
    box("Deck", {0, 0, 40}, {4, 1, 8}, &ship->transform());
    box("Turret", {0, 1, 40}, {1, 1, 1}, &ship->transform())->gameObject().setLayer(enemyBase);
    box("Radar", {0, 2, 40}, {1, 1, 1}, &ship->transform())->gameObject().setLayer(enemyBase);

    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found)
            out.push_back(c->gameObject().name());
        return out;
    };
    // The radii sit close to the surfaces. BaseA's near face is at x = 9.5, so 9.6 reaches it and
    // 6 does not. BaseB's surface is at z = -32, 4 away from z = -36, so 4.01 finds it and 3.9
    // does not. Triggers are found as well, and a sphere wholly inside a box counts.
    struct Case {
        const char* name;
        glm::vec3 center;
        float radius;
        int mask;
        std::vector<std::string> expected; // in the order the colliders joined
    } cases[] = {
        {"base layer, near", {0, 0, 0}, 1000, 1 << enemyBase, {"BaseA", "BaseB", "Zone", "Turret", "Radar"}},
        {"every layer, small", {0, 0, 0}, 6, Physics::kAllLayers, {"Rock", "Zone"}},
        {"every layer, reaching BaseA", {0, 0, 0}, 9.6f, Physics::kAllLayers, {"BaseA", "Rock", "Zone"}},
        {"default layer only", {0, 0, 0}, 6, 1 << 0, {"Rock"}},
        {"touching the surface counts", {0, 0, -36}, 4.01f, 1 << enemyBase, {"BaseB"}},
        {"just short of it", {0, 0, -36}, 3.9f, 1 << enemyBase, {}},
        {"inside a box", {10, 0.1f, 0.1f}, 0.1f, Physics::kAllLayers, {"BaseA"}},
        {"nothing on that layer", {0, 0, 0}, 1000, 1 << 20, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(names(Physics::overlapSphere(c.center, c.radius, c.mask)), c.expected);
    }
}

TEST_F(QueryTest, OurRayCastAgreesWithBulletsOwn) {
    Random random(3);
    for (int i = 0; i < 200; ++i) {
        glm::vec3 p{random.range(-50.0f, 50.0f), random.range(-50.0f, 50.0f), random.range(-50.0f, 50.0f)};
        if (i % 3 == 0)
            box("B", p, glm::vec3(random.range(1.0f, 8.0f)));
        else if (i % 3 == 1)
            sphere("S", p, random.range(0.5f, 4.0f));
        else
            object("C", p)->addComponent<CapsuleCollider>();
    }
    int hits = 0;
    for (int i = 0; i < 300; ++i) {
        glm::vec3 from{random.range(-60.0f, 60.0f), random.range(-60.0f, 60.0f), -80.0f};
        glm::vec3 to{random.range(-60.0f, 60.0f), random.range(-60.0f, 60.0f), 80.0f};
        auto ours = Physics::raycast(from, to - from, glm::length(to - from), Physics::kAllLayers);
        auto raw = world().rawRayTest(from, to);
        ASSERT_EQ(ours.has_value(), raw.has_value()) << i;
        if (ours) {
            ++hits;
            // Boxes, spheres and capsules are solved in closed form here, while Bullet's cast stops
            // within some millimetres of the surface on rays this long.
            EXPECT_NEAR(ours->distance, *raw, 1e-2f);
        }
    }
    EXPECT_GT(hits, 50);
}

// Where a ray first meets a box of half extents `half` rounded by `margin` at its edges and corners (the
// shape a box with a collision margin has), found by stepping along the ray by the distance to it; the
// smallest distance passed is kept for rays that only graze it.
struct Traced {
    std::optional<float> distance;
    float closest = 1e9f;
};
Traced traceRoundedBox(glm::vec3 from, glm::vec3 dir, float length, glm::vec3 half, float margin) {
    const glm::dvec3 core = glm::dvec3(half) - glm::dvec3(margin), o(from), d(glm::normalize(glm::dvec3(dir)));
    Traced out;
    double t = 0;
    for (int i = 0; i < 100000 && t <= length; ++i) {
        const glm::dvec3 p = o + d * t;
        const double gap = glm::length(glm::max(glm::abs(p) - core, glm::dvec3(0.0))) - margin;
        out.closest = std::min(out.closest, float(gap));
        if (gap < 1e-9) {
            out.distance = float(t);
            return out;
        }
        t += gap;
    }
    return out;
}

TEST_F(QueryTest, BoxesAreHitAtTheirRoundedSurface) {
    // Rays at turned boxes, solid and trigger, aimed at their faces, edges and corners and just past them,
    // short and long, against the surface found by stepping along each ray in the box's own frame.
    Random random(7);
    int hits = 0, misses = 0;
    BoxCollider* last = nullptr;
    for (int i = 0; i < 60; ++i) {
        if (last)
            last->gameObject().setActive(false); // one box in the world at a time
        const glm::vec3 size{random.range(0.05f, 2.0f), random.range(0.05f, 2.0f), random.range(0.05f, 2.0f)};
        BoxCollider* b = box("Hit", {random.range(-5.0f, 5.0f), random.range(-5.0f, 5.0f), 0}, size);
        b->isTrigger = i % 2 == 0;
        last = b;
        const glm::quat turn =
            glm::angleAxis(random.range(0.0f, 6.3f), glm::normalize(glm::vec3(random.range(-1.0f, 1.0f), 1, 0.3f)));
        b->transform().setRotation(turn);
        const glm::vec3 centre = b->transform().position();
        const glm::vec3 half = size * 0.5f;
        const float margin = std::min(0.04f, 0.5f * std::min(half.x, std::min(half.y, half.z)));
        for (int j = 0; j < 40; ++j) {
            // Each axis at a corner's coordinate, a little inside or past it, or anywhere across.
            glm::vec3 aim;
            for (int k = 0; k < 3; ++k) {
                const float corner = random.range(0.0f, 1.0f) < 0.5f ? -half[k] : half[k];
                aim[k] = random.range(0.0f, 1.0f) < 0.7f ? corner * random.range(0.9f, 1.05f)
                                                        : random.range(-1.0f, 1.0f) * half[k];
            }
            glm::vec3 dir{random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f)};
            dir = glm::length(dir) < 0.1f ? glm::vec3(1, 0, 0) : glm::normalize(dir);
            const float reach = j % 4 == 0 ? 150.0f : 3.0f;
            const glm::vec3 from = centre + turn * aim - dir * reach;
            const auto ours = Physics::raycast(from, dir, reach + 1, Physics::kAllLayers);
            const glm::quat back = glm::inverse(b->transform().rotation());
            const Traced exact = traceRoundedBox(back * (from - centre), back * dir, reach + 1, half, margin);
            SCOPED_TRACE(testing::Message() << "box " << i << " ray " << j);
            if (exact.closest < 1e-4f && ours.has_value() != exact.distance.has_value())
                continue; // grazes the surface: either answer is fair
            ASSERT_EQ(ours.has_value(), exact.distance.has_value());
            if (!ours) {
                ++misses;
                continue;
            }
            ++hits;
            EXPECT_EQ(ours->collider, b);
            EXPECT_NEAR(ours->distance, *exact.distance, 1e-4f * reach);
            // The normal leaves the surface towards the ray's start.
            EXPECT_LT(glm::dot(ours->normal, dir), 0.0f);
        }
    }
    EXPECT_GT(hits, 600);
    EXPECT_GT(misses, 300);
}

TEST_F(QueryTest, SceneFilesSetPhysicsFields) {
    const nlohmann::json doc = nlohmann::json::parse(R"({"objects": [
        {"name": "Floor", "components": [{"type": "PlaneCollider", "size": [50, 50]}]},
        {"name": "Crate", "transform": {"position": [-20, 3, 0]}, "components": [
            {"type": "BoxCollider", "size": [2, 1, 1], "center": [0, 0.5, 0]},
            {"type": "Rigidbody", "mass": 5, "drag": 0.5, "constraints": 112, "centerOfMass": [0, -0.5, 0]}]},
        {"name": "Wheel", "components": [{"type": "WheelCollider", "radius": 0.4,
            "suspensionSpring": {"spring": 1000, "damper": 2},
            "forwardFriction": {"asymptoteValue": 5000, "extremumSlip": 2, "asymptoteSlip": 20, "stiffness": 0.1}}]},
        {"name": "Walker", "components": [{"type": "CharacterController", "height": 1.8, "slopeLimit": 30}]},
        {"name": "Rock", "transform": {"position": [20, 0, 0]}, "components": [{"type": "MeshCollider", "mesh": "Sphere", "convex": true},
                                        {"type": "CapsuleCollider", "direction": 2, "isTrigger": true},
                                        {"type": "SphereCollider", "radius": 2}]}
    ]})");
    SceneLoader loader(engine());
    // Building and activating are separate calls. The objects are looked up and stepped only after
    // both.
    auto built = loader.build(doc, "physics.json");
    loader.activate(built);
    auto* rb = scene().find("Crate")->getComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(rb->mass, 5.0f);
    // The file gives the constraints as a number: 112 = 16 + 32 + 64, which must equal the named
    // value.
    EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeRotation);
    EXPECT_TRUE(rb->explicitCenterOfMass());
    EXPECT_FLOAT_EQ(rb->centerOfMass().y, -0.5f);
    auto* wheel = scene().find("Wheel")->getComponent<WheelCollider>();
    EXPECT_FLOAT_EQ(wheel->suspensionSpring.spring, 1000.0f);
    EXPECT_FLOAT_EQ(wheel->suspensionSpring.targetPosition, 0.5f) << "unnamed record fields keep their values";
    EXPECT_FLOAT_EQ(wheel->forwardFriction.asymptoteValue, 5000.0f);
    EXPECT_FLOAT_EQ(wheel->forwardFriction.extremumValue, 1.0f);
    EXPECT_FLOAT_EQ(scene().find("Walker")->getComponent<CharacterController>()->slopeLimit, 30.0f);
    EXPECT_TRUE(scene().find("Rock")->getComponent<CapsuleCollider>()->isTrigger);

    stepSeconds(2.0);
    // The box's centre is raised by 0.5 and its half height is 0.5, so its underside is level with
    // the object's own position. Resting on the plane therefore means y = 0. Frozen rotation keeps
    // the crate upright on the way down from y = 3.
    EXPECT_NEAR(rb->transform().position().y, 0.0f, 0.02f) << "the crate's box, raised 0.5, rests on the plane";

    // A bad value names its place.
    auto bad = nlohmann::json::parse(R"({"objects": [{"name": "X", "components": [
        {"type": "WheelCollider", "forwardFriction": {"stiffnes": 1}}]}]})");
    try {
        loader.build(bad, "bad.json");
        // Reached only if build lets the misspelt field pass.
        FAIL() << "accepted an unknown field";
    } catch (const DataError& e) {
        // The message must hold the file name followed by the path to the field, counting list
        // entries from 0.
        EXPECT_NE(std::string(e.what()).find("bad.json:/objects/0/components/0/forwardFriction/stiffnes"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(QueryTest, ASceneChangeClearsTheWorldButKeepsWhatSurvives) {
    floor();
    SphereCollider* keeper = sphere("Keeper", {0, 3, 0});
    // Marks the keeper to outlive the clearing. The floor and the ball are not marked and must go.
    scene().dontDestroyOnLoad(&keeper->gameObject());
    body(sphere("Ball", {3, 3, 0}));
    step();
    int before = world().objectCount();
    EXPECT_EQ(before, 3);
    // The engine is told first, while the objects still exist, and only then is the scene emptied.
    engine().notifySceneUnloading();
    scene().clearForLoad();
    EXPECT_EQ(world().objectCount(), 1);
    // The keeper has no Rigidbody, so it is still at x = 0, y = 3. The ray shows that it can still
    // be hit and was not merely counted.
    auto hit = Physics::raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, keeper);
    // The world must also still step after losing a moving body and the floor.
    step(3);
}

} // namespace
} // namespace tw::test
