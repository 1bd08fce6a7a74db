// Wheel colliders: a four-wheeled body resting, driving, braking, turning and parked on a slope.
#include "PhysicsFixture.h"

namespace tw::test {
namespace {

class WheelColliderTest : public PhysicsFixture {
public:
    // Holds plain pointers into the scene, so a Car must not be used after its objects are
    // destroyed.
    struct Car {
        Rigidbody* body;
        std::vector<WheelCollider*> wheels; // front right, front left, back right, back left
        // Tells front from back by index alone, so the wheels must stay in the order in which
        // car() adds them.
        void each(const std::function<void(WheelCollider&, bool front)>& f) {
            for (size_t i = 0; i < wheels.size(); ++i)
                f(*wheels[i], i < 2);
        }
    };

    /// A 1000 kg car, 1.8 x 0.5 x 4 m, resting height about 0.73 m above the ground under it.
    Car car(glm::vec3 at, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
        GameObject* c = object("Car", at);
        c->transform().setRotation(rotation);
        Car out;
        out.body = c->addComponent<Rigidbody>();
        out.body->mass = 1000;
        c->addComponent<BoxCollider>()->size = {1.8f, 0.5f, 4.0f};
        // Mount points in the body's own space, the front pair first because each() depends on it.
        // They sit 0.3 below the body's origin, which is part of the resting height.
        const glm::vec3 mounts[] = {
            {0.8f, -0.3f, 1.4f}, {-0.8f, -0.3f, 1.4f}, {0.8f, -0.3f, -1.4f}, {-0.8f, -0.3f, -1.4f}};
        for (const glm::vec3& m : mounts) {
            // The wheels are children of the body, so they follow its pose, and destroying the
            // car's root removes them too.
            GameObject* w = scene().createObject("Wheel", &c->transform());
            w->transform().setLocalPosition(m);
            auto* wc = w->addComponent<WheelCollider>();
            wc->radius = 0.35f;
            wc->suspensionDistance = 0.3f;
            out.wheels.push_back(wc);
        }
        return out;
    }
};

TEST_F(WheelColliderTest, RestsOnItsSuspension) {
    BoxCollider* ground = floor();
    // Starts about 0.17 m above its resting height, so the springs have to catch it and come to
    // rest.
    Car c = car({0, 0.9f, 0});
    stepSeconds(3.0);
    // The height is the wheel radius 0.35, plus the 0.08 of the 0.3 m travel left after 0.22 is
    // compressed, plus 0.3 from the mount up to the body's origin: 0.73.
    glm::vec3 p = c.body->transform().position();
    // Each spring carries a quarter of the weight: 35000 (x - 0.15) = 2452 N gives 0.22 m compression.
    EXPECT_NEAR(p.y, 0.35f + 0.08f + 0.3f, 0.02f);
    EXPECT_LT(glm::length(glm::vec2(p.x, p.z)), 0.01f);
    EXPECT_LT(glm::length(c.body->velocity()), 0.01f);
    c.each([&](WheelCollider& w, bool) {
        // An ASSERT inside the lambda leaves only the lambda, so the other wheels are still
        // checked.
        ASSERT_TRUE(w.isGrounded());
        WheelHit hit;
        ASSERT_TRUE(w.getGroundHit(hit));
        EXPECT_EQ(hit.collider, ground);
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        EXPECT_GT(hit.normal.y, 0.999f);
        EXPECT_NEAR(hit.force, 1000 * 9.81f / 4, 60.0f);
        EXPECT_NEAR(w.rpm(), 0.0f, 1.0f);
        EXPECT_NEAR(w.worldPosition().y, 0.35f, 0.02f) << "wheel centre one radius above the ground";
    });
}

TEST_F(WheelColliderTest, DrivesBrakesAndTurns) {
    // Chooses how a row is judged, and with it what expected means. Turns does not use expected at
    // all.
    enum Check { Distance, StopsWithin, Turns };
    struct Case {
        const char* name;
        float motor;      // per wheel, newton metres
        float brake;      // per wheel
        float steer;      // front wheels, degrees
        float startSpeed; // forwards, m/s
        Check check;
        float expected; // metres, or for stops the deceleration in m/s^2
    } cases[] = {
        // 4 x 300 / 0.35 = 3430 N on 1000 kg: 3.43 m/s^2 for 3 s.
        {"accelerates under motor torque", 300, 0, 0, 0, Distance, 0.5f * 3.43f * 9.0f},
        // The brakes hold back 4 x 300 / 0.35 N: from v it stops in v^2 / (2 x 3.43) m.
        {"brakes to rest", 0, 300, 0, 10, StopsWithin, 3.43f},
        // Brakes that lock the wheels: the tyres slide with the asymptote's grip, 0.5 g.
        {"locked wheels slide to rest", 0, 3000, 0, 10, StopsWithin, 0.5f * 9.81f},
        {"turns with the steer angle", 300, 0, 20, 0, Turns, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Built again for each row because the clean-up at the end of the loop removes every root
        // object, the floor among them.
        floor(400);
        Car c = car({0, 0.73f, 0});
        stepSeconds(0.5);
        if (k.startSpeed > 0) {
            c.body->setVelocity({0, 0, k.startSpeed});
            stepSeconds(0.3); // the free wheels spin up to the ground's speed
        }
        glm::vec3 start = c.body->transform().position();
        // Taken after the spin-up, so speed lost there does not count against the stopping
        // distance.
        const float v0 = c.body->velocity().z;
        c.each([&](WheelCollider& w, bool front) {
            w.motorTorque = k.motor;
            w.brakeTorque = k.brake;
            w.steerAngle = front ? k.steer : 0;
        });
        // From 10 m/s the gentler braking needs 10 / 3.43 = 2.9 s, so five seconds is enough to
        // stop and show that the car stays at rest.
        stepSeconds(k.check == StopsWithin ? 5.0 : 3.0);
        glm::vec3 p = c.body->transform().position() - start;
        glm::vec3 forward = c.body->transform().forward();
        switch (k.check) {
        case Distance: {
            EXPECT_NEAR(p.z, k.expected, 0.1f * k.expected);
            EXPECT_LT(std::abs(p.x), 0.05f) << "straight ahead";
            // Turns per minute become radians per second, and times the radius of 0.35 the speed
            // at the tread.
            float rolling = c.wheels[0]->rpm() * 2 * 3.14159265f / 60 * 0.35f;
            EXPECT_NEAR(rolling, c.body->velocity().z, 0.3f) << "wheels roll with the ground";
            break;
        }
        case StopsWithin:
            EXPECT_LT(glm::length(c.body->velocity()), 0.02f)
                << c.body->velocity().x << " " << c.body->velocity().y << " " << c.body->velocity().z << " w "
                << c.body->angularVelocity().x;
            // For v0 = 10 this is 100 / 6.86 = 14.6 m with the brakes holding and 100 / 9.81 =
            // 10.2 m with locked wheels, each within a tenth.
            EXPECT_NEAR(p.z, v0 * v0 / (2 * k.expected), 0.1f * v0 * v0 / (2 * k.expected));
            EXPECT_NEAR(c.wheels[0]->rpm(), 0.0f, 1.0f);
            break;
        case Turns:
            EXPECT_GT(forward.x, 0.3f) << "a positive steer angle turns towards +x";
            EXPECT_GT(p.x, 1.0f);
            EXPECT_GT(p.z, 3.0f);
            break;
        }
        // Clears the scene, or the next row's car would start inside or behind this one.
        for (GameObject* o : scene().roots())
            scene().destroyImmediate(o);
    }
}

TEST_F(WheelColliderTest, HoldsOnAGentleSlopeWithTheBrakesOn) {
    for (bool braked : {true, false}) {
        SCOPED_TRACE(braked ? "braked" : "free");
        // A positive turn about x lowers the +z side, so the car faces downhill.
        const glm::quat tilt = glm::angleAxis(glm::radians(5.0f), glm::vec3(1, 0, 0));
        GameObject* ground = object("Slope", {0, 0, 0});
        ground->transform().setRotation(tilt);
        auto* b = ground->addComponent<BoxCollider>();
        b->size = {100, 1, 100};
        // Lowers the one unit thick box by half, so its upper face passes through the object's
        // origin and car heights can be measured from there.
        b->center = {0, -0.5f, 0};
        // Offset along the slope's normal and tilted with it, so the four wheels meet the ground
        // evenly.
        Car c = car(tilt * glm::vec3(0, 0.75f, 0), tilt);
        c.each([&](WheelCollider& w, bool) { w.brakeTorque = braked ? 1000.0f : 0.0f; });
        // The first second lets the suspension settle, and that movement is left out of the
        // measurement.
        stepSeconds(1.0);
        glm::vec3 before = c.body->transform().position();
        stepSeconds(3.0);
        float moved = glm::length(c.body->transform().position() - before);
        if (braked)
            EXPECT_LT(moved, 0.01f);
        else
            EXPECT_GT(moved, 1.0f) << "rolls down without brakes";
        for (GameObject* o : scene().roots())
            scene().destroyImmediate(o);
    }
}

TEST_F(WheelColliderTest, NoGroundNoGrip) {
    Car c = car({0, 50, 0});
    // Only one wheel is driven, so wheel 0 can serve as the idle one in the checks below.
    c.wheels[2]->motorTorque = 50;
    stepSeconds(0.5);
    EXPECT_FALSE(c.wheels[0]->isGrounded());
    EXPECT_FALSE(c.wheels[0]->groundHit().has_value());
    EXPECT_GT(c.wheels[2]->rpm(), 100.0f) << "spins freely in the air";
    // Without contact the motor torque may spin the wheel but must not push the body forwards.
    EXPECT_NEAR(c.body->velocity().z, 0.0f, 1e-3f);
    // With no load the wheel hangs the whole suspensionDistance of 0.3 below its mount.
    EXPECT_NEAR(c.wheels[0]->worldPosition().y, c.wheels[0]->transform().position().y - 0.3f, 1e-3f)
        << "hangs at full extension";
}

} // namespace
} // namespace tw::test
