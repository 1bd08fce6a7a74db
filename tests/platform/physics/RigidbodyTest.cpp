// Rigid bodies: gravity, forces, kinematic following, constraints, run-time changes and repeatability.
#include "PhysicsFixture.h"
#include "platform/core/Random.h"

namespace tw::test {
namespace {

// Puts bodies in small scenes, sets forces, velocities or properties, steps the simulation, and
// compares the resulting motion with values worked out by hand. Settings made between steps take
// effect in the steps that follow, so most tests go through several rounds of change, step and
// check on the same body. Where a round must start from rest, the velocity left by the round
// before is cleared first. The last test builds the same pile in two fresh engines and compares
// the final poses exactly.
class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, FallsUnderGravityStepByStep) {
    SphereCollider* ball = sphere("Ball", {0, 100, 0});
    Rigidbody* rb = body(ball);
    // The sum gives a drop of 9.81 * 0.0004 * 1275 = 5.003. The velocity is updated before the
    // position, so this is more than the 4.905 of g t^2 / 2, and the tolerance can tell them
    // apart.
    stepSeconds(1.0);
    // Fifty steps of 0.02 s: v_n = -g n dt, y_n = y0 - g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(ball->transform().position().y, 100.0f - 9.81f * 0.0004f * 1275.0f, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);

    rb->useGravity = false;
    // Switching gravity off does not stop the fall; without this the ball would go on at 9.81 m/s.
    rb->setVelocity({0, 0, 0});
    float y = ball->transform().position().y;
    stepSeconds(0.5);
    EXPECT_NEAR(ball->transform().position().y, y, 1e-5f) << "gravity off";
}

TEST_F(RigidbodyTest, ForceModes) {
    // Force and Impulse are divided by the mass, Force and Acceleration are multiplied by the
    // step. Ten units thus give 0.1, 0.2, 5 and 10 m/s in the order of the table.
    struct Case {
        ForceMode mode;
        float expected; // m/s after one step of 0.02 s, for 10 units on a 2 kg body
    } cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        Rigidbody* rb = body(sphere("Ball", {0, 0, 0}), 2.0f);
        rb->useGravity = false;
        rb->addForce({10, 0, 0}, c.mode);
        step(1, 0.02);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f);
        // No force is added before this step, so the speed must stay the same; a force that was
        // kept would double it.
        step(1, 0.02);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << "forces last one step";
        // The next row makes its ball at the same place and must not collide with this one.
        scene().destroyImmediate(&rb->gameObject());
    }
    // Torque and force off the centre both turn it.
    Rigidbody* rb = body(box("Box", {0, 0, 0}), 1.0f);
    rb->useGravity = false;
    // Drag would take a little off the spin within the step and spoil the exact 1 rad/s expected
    // below.
    rb->angularDrag = 0;
    rb->addTorque({0, 1, 0}, ForceMode::VelocityChange);
    step(1, 0.02);
    EXPECT_NEAR(rb->angularVelocity().y, 1.0f, 1e-4f);
    rb->setAngularVelocity({0, 0, 0});
    // Pushing its right side forwards turns it to the left: a negative turn about +y.
    rb->addForceAtPosition({0, 0, 1}, rb->worldCenterOfMass() + glm::vec3(1, 0, 0), ForceMode::Impulse);
    step(1, 0.02);
    EXPECT_LT(rb->angularVelocity().y, -0.1f);
    // Pushing off the centre does not weaken the linear part: an impulse of 1 on 1 kg still gives
    // 1 m/s.
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicFollowsItsTransformAndPushes) {
    floor();
    BoxCollider* pusher = box("Pusher", {-3, 0.5f, 0});
    Rigidbody* kin = body(pusher);
    kin->isKinematic = true;
    BoxCollider* crate = box("Crate", {0, 0.5f, 0});
    body(crate, 1.0f);
    step(10);
    for (int i = 0; i < 120; ++i) {
        // 120 moves of 0.05 add up to 6 units, from x = -3 to x = 3.
        pusher->transform().translate({0.05f, 0, 0}, Space::World);
        step();
    }
    EXPECT_NEAR(pusher->transform().position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(pusher->transform().position().y, 0.5f, 1e-4f) << "gravity does not move it";
    // The pusher's front face ends at 3.5, so the crate's centre must be beyond it.
    EXPECT_GT(crate->transform().position().x, 3.5f) << "pushed ahead of it";
    EXPECT_NEAR(kin->velocity().x, 0.05f * 60.0f, 0.6f) << "its velocity comes from how it was moved";
}

TEST_F(RigidbodyTest, ConstraintsAndFrozenRotation) {
    Rigidbody* rb = body(box("Box", {0, 10, 0}));
    rb->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationZ;
    // The spin is about the frozen axis and must vanish. Of the push that follows only the x part
    // may survive, and gravity is held back by the frozen y as well.
    rb->addTorque({0, 0, 5}, ForceMode::VelocityChange);
    rb->addForce({1, 1, 0}, ForceMode::VelocityChange);
    stepSeconds(1.0);
    EXPECT_NEAR(rb->transform().position().y, 10.0f, 1e-4f);
    EXPECT_NEAR(rb->transform().position().x, 1.0f, 0.03f);
    EXPECT_NEAR(rb->angularVelocity().z, 0.0f, 1e-5f);

    rb->constraints = RigidbodyConstraints::None;
    // This flag works apart from the constraints, which were just cleared, and has to stop the
    // spin about all three axes.
    rb->freezeRotation = true;
    rb->addTorque({3, 3, 3}, ForceMode::VelocityChange);
    glm::quat before = rb->transform().rotation();
    stepSeconds(0.5);
    // The absolute value is needed because q and -q are the same rotation. The limit allows a turn
    // of about half a degree.
    EXPECT_GT(std::abs(glm::dot(before, rb->transform().rotation())), 0.99999f);
    // Half a second of falling from rest is about 1.27 units, to roughly 8.7.
    EXPECT_LT(rb->transform().position().y, 9.0f) << "falling again";
}

TEST_F(RigidbodyTest, AddedAndChangedAtRunTime) {
    floor();
    BoxCollider* crate = box("Crate", {0, 5, 0});
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(crate->transform().position().y, 5.0f) << "static without a body";

    Rigidbody* rb = crate->gameObject().addComponent<Rigidbody>();
    stepSeconds(0.5);
    float y = crate->transform().position().y;
    EXPECT_LT(y, 4.0f) << "falls once it has a body";

    // The crate is in mid-fall here; turning it kinematic must stop it where it is.
    rb->isKinematic = true;
    stepSeconds(0.5);
    EXPECT_NEAR(crate->transform().position().y, y, 1e-4f) << "kinematic: held by its transform";
    crate->transform().setPosition({0, 3, 0});
    rb->isKinematic = false;
    // Lets the crate fall from rest at y = 3. Two seconds are enough to land and settle with its
    // centre half a unit above the floor.
    rb->setVelocity({0, 0, 0});
    stepSeconds(2.0);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f) << "dynamic again, resting on the floor";

    // A disabled body counts as no body: the collider is static again and stays in the air at y =
    // 8. The ray from y = 20 meets its top at 8.5, after 11.5 units.
    rb->setEnabled(false);
    crate->transform().setPosition({0, 8, 0});
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(crate->transform().position().y, 8.0f) << "static again";
    auto hit = Physics::raycast({0, 20, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->gameObject(), &crate->gameObject());
    EXPECT_NEAR(hit->distance, 11.5f, 1e-3f);
}

TEST_F(RigidbodyTest, CentreOfMassFromCollidersOrSet) {
    GameObject* o = object("Body", {0, 0, 0});
    Rigidbody* rb = o->addComponent<Rigidbody>();
    rb->useGravity = false;
    // Two equal boxes at x = 2 and x = 0 put the common centre of mass at x = 1.
    box("Weight", {2, 0, 0}, {1, 1, 1}, &o->transform());
    box("Weight2", {0, 0, 0}, {1, 1, 1}, &o->transform());
    step(1, 0.02);
    EXPECT_NEAR(rb->centerOfMass().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 1.0f, 1e-4f);
    // A push through the centre of mass does not turn it.
    rb->addForceAtPosition({0, 0, 5}, rb->worldCenterOfMass(), ForceMode::Impulse);
    step(1, 0.02);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 0.0f, 1e-4f);

    rb->setCenterOfMass({0, 0, 0});
    // Removes the motion left by the push above, so that the position check sees the effect of the
    // new centre alone.
    rb->setVelocity({0, 0, 0});
    step(1, 0.02);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 0.0f, 1e-4f);
    EXPECT_NEAR(o->transform().position().x, 0.0f, 1e-4f) << "moving the centre does not move the object";
    // The push is one unit to the right of the new centre, so it turns the body about -y.
    rb->addForceAtPosition({0, 0, 5}, rb->worldCenterOfMass() + glm::vec3(1, 0, 0), ForceMode::Impulse);
    step(1, 0.02);
    EXPECT_LT(rb->angularVelocity().y, -0.1f);
}

TEST_F(RigidbodyTest, CopiesKeepAnAutomaticCentreAutomatic) {
    GameObject* o = object("Original", {0, 0, 0});
    o->addComponent<Rigidbody>()->useGravity = false;
    box("Weight", {2, 0, 0}, {1, 1, 1}, &o->transform());
    GameObject* copy = scene().instantiate(*o, {0, 0, 10}, glm::quat(1, 0, 0, 0));
    // The copy has its own weight at x = 2, and this one at x = -2 balances it. Had the copy taken
    // over the original's computed centre as a fixed one, it would stay at x = 2.
    box("Extra", {-2, 0, 10}, {1, 1, 1}, &copy->transform());
    step(1, 0.02);
    Rigidbody* rb = copy->getComponent<Rigidbody>();
    EXPECT_FALSE(rb->explicitCenterOfMass());
    EXPECT_NEAR(rb->centerOfMass().x, 0.0f, 1e-4f) << "worked out from the copy's own colliders";

    // A centre set by hand is the opposite case: the copy must keep both the value and the fact
    // that it was set.
    o->getComponent<Rigidbody>()->setCenterOfMass({0, -1, 0});
    Rigidbody* second = scene().instantiate(*o)->getComponent<Rigidbody>();
    EXPECT_TRUE(second->explicitCenterOfMass());
    EXPECT_FLOAT_EQ(second->centerOfMass().y, -1.0f);
}

TEST_F(RigidbodyTest, DragSlowsItDown) {
    Rigidbody* rb = body(sphere("Ball", {0, 0, 0}));
    rb->useGravity = false;
    rb->drag = 2.0f;
    rb->setVelocity({10, 0, 0});
    // Each step multiplies the speed by 1 - 2 * 0.02 = 0.96, which after ten steps leaves 6.648
    // m/s. A true exponential decay would leave 6.703, outside the tolerance.
    step(10, 0.02);
    EXPECT_NEAR(rb->velocity().x, 10.0f * std::pow(1.0f - 2.0f * 0.02f, 10.0f), 1e-3f);
}

TEST_F(RigidbodyTest, MovingAStaticColliderWakesWhatRestsOnIt) {
    BoxCollider* shelf = box("Shelf", {0, 0, 0}, {2, 0.2f, 2});
    Rigidbody* rb = body(box("Crate", {0, 0.6f, 0}));
    stepSeconds(4.0);
    // The crate has to be asleep first, or its fall would not show that moving the shelf woke it.
    ASSERT_TRUE(rb->isSleeping()) << "settled";
    // Nothing touches the crate itself. Moving its static support away must wake it, or it would
    // hang in the air.
    shelf->transform().setPosition({10, 0, 0});
    stepSeconds(0.5);
    EXPECT_LT(rb->transform().position().y, 0.0f);

    // Put to sleep in code right after a step that found everybody awake.
    Rigidbody* other = body(box("Other", {10, 0.6f, 0}));
    step();
    ASSERT_FALSE(other->isSleeping());
    // Sleep is forced here instead of reached by settling, and moving the shelf must still wake
    // the body.
    other->sleep();
    shelf->transform().setPosition({20, 0, 0});
    stepSeconds(0.5);
    EXPECT_LT(other->transform().position().y, 0.0f);
}

// The same scene and the same calls give the same poses, to the last bit.
TEST_F(RigidbodyTest, RunsRepeat) {
    auto run = [this] {
        // The old engine is destroyed before the next is made, so the two never exist together and
        // nothing carries over between runs.
        engine_.reset();
        engine_ = std::make_unique<Engine>();
        installPhysics(*engine_);
        // The fixed seed gives both runs the same numbers, provided they are drawn in the same
        // order.
        Random random(7);
        floor();
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 12; ++i) {
            // Values in braces are evaluated from left to right, so x is drawn before z in each
            // run.
            glm::vec3 p{random.range(-1.0f, 1.0f), 1.0f + 1.1f * float(i), random.range(-1.0f, 1.0f)};
            // The two helpers return different pointer types, and the cast gives the conditional a
            // common one.
            Collider* c = i % 2 ? static_cast<Collider*>(box("Box", p)) : sphere("Ball", p, 0.4f);
            c->transform().setEulerAngles({random.range(0.0f, 90.0f), random.range(0.0f, 90.0f), 0});
            bodies.push_back(body(c));
        }
        stepSeconds(3.0);
        std::vector<float> out;
        for (Rigidbody* rb : bodies) {
            glm::vec3 p = rb->transform().position();
            glm::quat q = rb->transform().rotation();
            // Seven numbers for each body, position and then rotation, in order of creation, so
            // both runs line up index by index.
            out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return out;
    };
    // The results are compared with exact equality, because a difference in the last bit already
    // means that the runs diverged.
    std::vector<float> first = run();
    std::vector<float> second = run();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]) << i;
}

} // namespace
} // namespace tw::test
