// The character controller: ground, falling, walls, slopes, steps, and being disabled.
#include <cmath>
#include <string>

#include "PhysicsFixture.h"
#include "platform/physics/detail/WorldState.h"

namespace tw::test {
namespace {

class CharacterControllerTest : public PhysicsFixture {
public:
    // Places the walker by the middle of its capsule. With the default size the bottom is 1 below
    // that point and the radius is 0.5, so a walker standing on the floor has y = 1.
    CharacterController* controller(glm::vec3 at) { return object("Walker", at)->addComponent<CharacterController>(); }
    /// A ramp rising towards +z at `degrees`, its top surface passing through the origin.
    void ramp(float degrees) {
        GameObject* r = object("Ramp", {0, 0, 0});
        // A negative turn about x lifts the +z end.
        r->transform().setEulerAngles({-degrees, 0, 0});
        r->addComponent<BoxCollider>()->size = {10, 1, 40};
        // The box is 1 thick, so moving it down by half of that in its own space puts the top face
        // on the pivot, whatever the angle.
        r->getComponent<BoxCollider>()->center = {0, -0.5f, 0};
    }
};

TEST_F(CharacterControllerTest, StandsOnTheGround) {
    floor();
    // Starts 0.2 above its resting height, so it has to fall and settle within the 30 frames.
    CharacterController* c = controller({0, 1.2f, 0});
    for (int i = 0; i < 30; ++i) {
        c->simpleMove({0, 0, 0});
        step();
    }
    EXPECT_TRUE(c->isGrounded());
    EXPECT_TRUE(c->collisionFlags() & CollisionFlags::Below);
    EXPECT_NEAR(c->transform().position().y, 1.0f, 0.02f) << "capsule bottom on the floor";
    EXPECT_NEAR(c->velocity().y, 0.0f, 0.2f);
}

TEST_F(CharacterControllerTest, FallsUnderSimpleMove) {
    CharacterController* c = controller({0, 50, 0});
    const int frames = 60;
    for (int i = 0; i < frames; ++i) {
        step(); // moves use the frame's time, as from update
        EXPECT_FALSE(c->simpleMove({1, 0, 0}));
    }
    // Fall speed grows by g dt each frame and moves dt each frame: g dt^2 n (n + 1) / 2 over n frames.
    const float dt = 1.0f / 60.0f;
    // For 60 frames the fall is 9.81 * 1830 / 3600, about 4.99, which leaves the walker near y =
    // 45.01.
    EXPECT_NEAR(c->transform().position().y, 50.0f - 9.81f * dt * dt * frames * (frames + 1) / 2.0f, 1e-3f);
    EXPECT_NEAR(c->transform().position().x, 1.0f, 1e-3f) << "the horizontal speed, for the frame's time";
    EXPECT_NEAR(c->velocity().y, -9.81f, 0.2f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWall) {
    floor();
    box("Wall", {2.5f, 1, 0}, {1, 4, 40});
    CharacterController* c = controller({0, 1, 0});
    int flags = 0;
    for (int i = 0; i < 60; ++i) {
        // The moves ask for 6 m along both x and z. The wall stops x after 1.5 m while z gets its
        // full 6 m, and the small downward part keeps the walker in touch with the floor. Flags
        // are gathered over the whole run, so one contact with the wall is enough.
        flags |= c->move(glm::vec3(0.1f, -0.01f, 0.1f));
        step();
    }
    glm::vec3 p = c->transform().position();
    EXPECT_NEAR(p.x, 1.5f, 0.02f) << "stopped at the wall, radius 0.5 from its face at x = 2";
    EXPECT_NEAR(p.z, 6.0f, 0.05f) << "kept going along it";
    EXPECT_TRUE(flags & CollisionFlags::Sides);
    EXPECT_TRUE(c->isGrounded());
}

TEST_F(CharacterControllerTest, SlopesAndSteps) {
    struct Case {
        const char* name;
        float rampDegrees; // 0: a step instead
        float stepHeight;
        bool climbs;
    } cases[] = {
        {"gentle slope", 20, 0, true},
        {"steep slope", 60, 0, false},
        {"low step", 0, 0.2f, true},
        {"high step", 0, 0.6f, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        floor();
        if (k.rampDegrees > 0)
            ramp(k.rampDegrees);
        else
            box("Step", {0, k.stepHeight / 2, 5}, {10, k.stepHeight, 6});
        // At 3 m/s for 120 frames an unhindered walker goes 6 m, from z = -3 to z = 3. The step's
        // front face is at z = 2, so a blocked one stops near 1.5, its radius short of it. The
        // limits 2.5 and 1.6 below tell the two outcomes apart.
        CharacterController* c = controller({0, 1.05f, -3});
        for (int i = 0; i < 120; ++i) {
            c->simpleMove({0, 0, 3});
            step();
        }
        // Blocked, it stays on the floor where its capsule meets the ramp's foot or the step's edge.
        glm::vec3 p = c->transform().position();
        if (k.climbs) {
            EXPECT_GT(p.z, 2.5f);
            // For the low step this asks for y above 1.18, nearly the full rise of 0.2. For the
            // ramp stepHeight is 0, so it only asks that the walker has left floor level.
            EXPECT_GT(p.y, 1.0f + 0.9f * std::min(k.stepHeight, 0.2f));
        } else {
            EXPECT_LT(p.z, 1.6f);
            EXPECT_NEAR(p.y, 1.0f, 0.02f);
        }
        // The next case builds its own floor and walker at the same places, so this one's must be
        // gone.
        for (GameObject* o : scene().roots())
            scene().destroyImmediate(o);
    }
}

TEST_F(CharacterControllerTest, LandsOnGroundFlatTurnedTiltedAndAtItsEdge) {
    struct Case {
        const char* name;
        glm::vec3 groundEuler;
        float x;          // where the walker drops, the ground's edge at x = 5 (rounded 4 cm in)
        float expectTopY; // of the ground under the walker
    } cases[] = {
        {"level", {0, 0, 0}, 0, 0},
        {"turned about the vertical", {0, 30, 0}, 0, 0},
        {"tilted a little", {0, 0, 2}, 0, 0},
        {"its middle over the edge's rounding", {0, 0, 0}, 4.98f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider* ground = box("Ground", {0, -0.5f, 0}, {10, 1, 10});
        ground->transform().setEulerAngles(c.groundEuler);
        CharacterController* w = controller({c.x, 3, 0});
        for (int i = 0; i < 90; ++i) {
            step();
            w->simpleMove({0, 0, 0});
        }
        EXPECT_TRUE(w->isGrounded());
        // The capsule's bottom rests on the top face (1 m below its middle).
        EXPECT_NEAR(w->transform().position().y - 1.0f, c.expectTopY, 0.03f);
        scene().destroyImmediate(&w->gameObject());
        scene().destroyImmediate(&ground->gameObject());
    }
}

TEST_F(CharacterControllerTest, PassesCloseBesideATurnedWallAndStopsAtIt) {
    floor();
    BoxCollider* wall = box("Wall", {3, 2, 0}, {20, 4, 1});
    wall->transform().setEulerAngles({0, 90, 0}); // its long side along z, its face at x = 2.5
    CharacterController* passer = controller({1.98f, 1, -6});
    CharacterController* walker = controller({0, 1, 6});
    for (int i = 0; i < 60; ++i) {
        step();
        passer->move({0, -0.01f, 0.1f});
        walker->move({0.1f, -0.01f, 0});
    }
    EXPECT_NEAR(passer->transform().position().x, 1.98f, 1e-4f) << "two centimetres clear: not deflected";
    EXPECT_NEAR(passer->transform().position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(walker->transform().position().x, 2.0f, 0.02f) << "stopped at the face";
    EXPECT_TRUE(walker->collisionFlags() & CollisionFlags::Sides);
}

TEST_F(CharacterControllerTest, TheSolidsGatheredForAMoveAnswerAsAWalkOfTheWorldDoes) {
    floor();
    GameObject* wall = object("TurnedWall", {1.5f, 1, 0.5f});
    wall->transform().setEulerAngles({0, 30, 0});
    wall->addComponent<BoxCollider>()->size = {0.4f, 2, 3};
    sphere("Ball", {-1, 0.6f, 1}, 0.6f);
    body(box("Crate", {0, 0.5f, -1.5f}), 5.0f)->isKinematic = true;
    box("Far", {0, 1, 9});
    box("Zone", {0, 1, 1}, {3, 3, 3})->isTrigger = true;
    CharacterController* c = controller({0, 1, 0});
    step();
    physics_detail::WorldState& w = world().state();
    physics_detail::ColliderRecord* record = nullptr;
    for (auto& r : w.colliders)
        if (r->collider == c)
            record = r.get();
    ASSERT_TRUE(record);
    physics_detail::ColliderRecord& self = *record;
    w.syncIfChanged(); // as a move does
    physics_detail::WorldState::Nearby nearby;
    w.gatherNearby(self, btVector3(-2.5f, -1, -2.5f), btVector3(2.5f, 3, 2.5f), nearby);
    const btCapsuleShape shape(0.45f, 1.0f);
    struct Case {
        const char* name;
        btVector3 from, to;
        bool hits;
    } cases[] = {
        {"down onto the floor", {0, 1, 0}, {0, 0.2f, 0}, true},
        {"into the turned wall", {0, 1, 0}, {1.5f, 1, 0}, true},
        {"into the ball", {0, 1, 0}, {-1, 1, 1}, true},
        {"into the body", {0, 1, 0}, {0, 1, -1.5f}, true},
        {"up through the trigger to nothing", {0, 1.2f, 0}, {0, 2.5f, 0}, false},
        {"out of the box, to the far box", {0, 1, 0}, {0, 1, 9}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto walked = w.sweep(shape, k.from, k.to, self);
        auto gathered = w.sweep(shape, k.from, k.to, self, &nearby);
        ASSERT_EQ(walked.has_value(), gathered.has_value());
        ASSERT_EQ(walked.has_value(), k.hits);
        if (!walked)
            continue;
        EXPECT_EQ(walked->fraction, gathered->fraction);
        EXPECT_EQ(walked->object, gathered->object);
    }
    // Pushed out of the floor and the ball the same way.
    c->transform().setPosition({-0.6f, 0.8f, 0.6f});
    w.syncIfChanged();
    const btTransform sunk = w.colliderPose(self);
    self.object->setWorldTransform(sunk);
    const btVector3 walkedPush = w.depenetrate(self, 4);
    self.object->setWorldTransform(sunk);
    const btVector3 gatheredPush = w.depenetrate(self, 4, &nearby);
    EXPECT_GT(walkedPush.length(), 0.05f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(walkedPush[i], gatheredPush[i]) << "axis " << i;
}

TEST_F(CharacterControllerTest, SunkIntoLevelGroundItIsPushedOut) {
    floor();
    CharacterController* c = controller({0, 0.7f, 0}); // its bottom 0.3 m under the floor's top
    step();
    c->move({0.01f, 0, 0});
    EXPECT_GT(c->transform().position().y, 0.98f) << "out of the floor";
}

TEST_F(CharacterControllerTest, ItsOwnCollidersDoNotBlockIt) {
    floor();
    CharacterController* c = controller({0, 1, 0});
    // The shield spans z = 0.3 to 0.5 and overlaps the capsule, so a move that counted it as an
    // obstacle would be stuck from the start. The free walk is 30 frames at 3 m/s, or 1.5 m.
    box("Shield", {0, 1, 0.4f}, {1, 1, 0.2f}, &c->transform()); // a solid part of the walker
    for (int i = 0; i < 30; ++i) {
        step();
        c->simpleMove({0, 0, 3});
    }
    EXPECT_NEAR(c->transform().position().z, 1.5f, 0.05f);
    EXPECT_NEAR(c->transform().position().y, 1.0f, 0.02f);
}

TEST_F(CharacterControllerTest, WhatRidesOnItIsFoundWhereItWent) {
    floor();
    CharacterController* c = controller({0, 1, 0});
    SphereCollider* head = sphere("Head", {0, 2.3f, 0}, 0.2f, &c->transform()); // above the capsule
    head->isTrigger = true;
    step();
    c->move({3, 0, 0});
    // No step runs between the move and this ray, so the child's collider must already be at its
    // new place. The head's top is at 2.3 + 0.2 = 2.5.
    auto hit = Physics::raycast({3, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, head);
    EXPECT_NEAR(hit->point.y, 2.5f, 1e-2f);
    // Two moves in a row without a step must add up, to z = 4.
    c->move({0, 0, 2});
    c->move({0, 0, 2});
    hit = Physics::raycast({3, 10, 4}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, head);
    // From y = 10 a ray of 7.9 ends at y = 2.1, above the floor and the capsule, so only a head
    // left at the old spot could stop it.
    EXPECT_FALSE(Physics::raycast({3, 10, 0}, {0, -1, 0}, 7.9f).has_value()) << "not left behind";
}

TEST_F(CharacterControllerTest, CarriedByAFallingBodyItIsFoundWhereTheBodyWent) {
    struct Case {
        const char* name;
        bool onChild; // on a child of the body's object, or on that object itself
    } cases[] = {{"on a child", true}, {"on the body's object", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* crate = object("Crate", {0, 20, 0});
        crate->addComponent<Rigidbody>()->useGravity = true;
        GameObject* rider = c.onChild ? object("Rider", {0, 20, 0}, &crate->transform()) : crate;
        rider->addComponent<CharacterController>();
        stepSeconds(1.0);
        const float y = crate->transform().position().y;
        ASSERT_LT(y, 17.0f) << "it fell";
        // Falling some 0.2 m a step by now: a capsule left at the last step's pose would be struck high.
        auto hit = Physics::raycast({0, y + 5, 0}, {0, -1, 0}, 10.0f);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->gameObject().name(), rider->name());
        EXPECT_NEAR(hit->point.y, y + 1.0f, 0.03f) << "the top of the capsule";
        scene().destroyImmediate(crate);
        step();
    }
}

TEST_F(CharacterControllerTest, DisabledItNeitherMovesNorCollides) {
    floor();
    CharacterController* c = controller({0, 1, 0});
    step();
    auto hit = Physics::raycast({0, 1, -10}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, c) << "ray casts find it";

    c->setEnabled(false);
    EXPECT_EQ(c->move({1, 0, 0}), CollisionFlags::None);
    EXPECT_FALSE(c->simpleMove({1, 0, 0}));
    EXPECT_FLOAT_EQ(c->transform().position().x, 0.0f);
    EXPECT_FALSE(Physics::raycast({0, 1, -10}, {0, 0, 1}).has_value());

    c->setEnabled(true);
    // Shows that enabling made the controller solid again: its top is at y = 2, and the rock's
    // radius of 0.3 puts the rock's centre at 2.3.
    Rigidbody* rb = body(sphere("Rock", {0, 4, 0}, 0.3f));
    stepSeconds(1.0);
    EXPECT_NEAR(rb->transform().position().y, 2.3f, 0.05f) << "resting on the controller's head";
}

TEST_F(CharacterControllerTest, RaysSeeWhatAMoveCarriesWhereItWentAndLetTheRestWait) {
    CharacterController* c = controller({0, 1, 0});
    BoxCollider* head = box("Head", {0, 2.5f, 0}, {0.4f, 0.4f, 0.4f}, &c->transform());
    head->isTrigger = true;
    step();
    physics_detail::WorldState& w = world().state();
    physics_detail::ColliderRecord* record = nullptr;
    for (auto& r : w.colliders)
        if (r->collider == head)
            record = r.get();
    ASSERT_TRUE(record);
    const physics_detail::ColliderRecord& rec = *record;
    auto along = [](glm::vec3 from, glm::vec3 dir) -> std::string {
        auto hit = Physics::raycast(from, dir, 50.0f);
        if (!hit)
            return "nothing";
        return hit->gameObject().name() + " at " + std::to_string(int(std::lround(hit->distance * 100)));
    };

    // Carried two metres along x: neither the capsule nor its head is still where Bullet had them.
    c->move({2, 0, 0});
    EXPECT_EQ(along({0, 2.5f, -10}, {0, 0, 1}), "nothing") << "the head is gone from there";
    EXPECT_EQ(along({0, 1, -10}, {0, 0, 1}), "nothing") << "so is the capsule";
    EXPECT_TRUE(rec.queued) << "a ray that cannot reach the head leaves it waiting";
    EXPECT_EQ(along({2, 1, -10}, {0, 0, 1}), "Walker at 950");
    EXPECT_EQ(along({2, 2.5f, -10}, {0, 0, 1}), "Head at 980");
    EXPECT_FALSE(rec.queued);

    // Two moves add up; a ray through where the first one left it finds nothing.
    c->move({0, 0, 3});
    c->move({0, 0, 1});
    EXPECT_EQ(along({-10, 2.5f, 3}, {1, 0, 0}), "nothing");
    EXPECT_TRUE(rec.queued);
    EXPECT_EQ(along({-10, 2.5f, 4}, {1, 0, 0}), "Head at 1180");

    // Moved by something else (its own transform, as an animation does), the head is brought up to date by
    // the first ray that could see it, wherever that ray goes.
    head->transform().setPosition({5, 2.5f, 4});
    EXPECT_EQ(along({-10, 40, 0}, {1, 0, 0}), "nothing");
    EXPECT_FALSE(rec.queued);
    EXPECT_EQ(along({5, 2.5f, -10}, {0, 0, 1}), "Head at 1380");

    // Carried and then turned: where it went counts, not where the carry alone would have put it.
    c->move({-2, 0, 0});
    c->transform().setEulerAngles({0, 90, 0});
    EXPECT_EQ(along({-10, 2.5f, 1}, {1, 0, 0}), "Head at 980") << "a quarter turn of the walker at x 0, z 4";
    c->move({3, 0, 0});
    step(3);
    EXPECT_FALSE(rec.queued) << "the step brings everything up to date";
    EXPECT_EQ(along({-10, 2.5f, 1}, {1, 0, 0}), "Head at 1280");
}

} // namespace
} // namespace tw::test
