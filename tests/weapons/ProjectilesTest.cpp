// Projectiles in flight: the missile's start, propulsion, homing and kill table, the straight bullet's
// hits (and the helicopter's hit points it reaches), and the trigger-burst projectile.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "WeaponFixture.h"
#include "enemies/DamageManagerHeli.h"
#include "enemies/EnemyDamageManager.h"
#include "enemies/NavmeshAgentScript.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/sprites/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "weapons/MissileBulletScript.h"
#include "weapons/MissileTrajectory.h"
#include "weapons/MoverBullet.h"
#include "wildlife/Way_Points.h"

namespace {

// Flies missiles, bullets and a trigger-burst projectile high above the ground, each against
// objects the test builds itself. The helpers make projectiles at a known point and targets
// further along +z, and the tests then step game time and read positions, velocities, hit points
// and the journal. A missile takes its heading from the front view in its first frame, so tests of
// steering step once before they set a target. MoverBulletTest inherits these helpers and adds the
// bullet and a helicopter to strike. Tables of cases share one scene, so what outlives a case is
// removed by hand.
constexpr glm::vec3 kSky{0, 500, 0}; // far above the ground: nothing to strike but what a test puts there

class ProjectilesTest : public weapontest::WeaponFixture {
protected:
    ProjectilesTest() {
        tw::GameObject* front = scene().createObject("FrontViewCamera");
        // Only the transform is used, as the heading missiles start with, so the camera stays off.
        front->addComponent<tw::Camera>()->setEnabled(false);
    }
    tw::Transform& frontView() { return scene().find("FrontViewCamera")->transform(); }

    /// A missile with the construction values, no jitter unless asked, made at `at` turned away from the
    /// front view (which it takes at its start).
    MissileTrajectory& missile(const glm::vec3& at = kSky, bool noise = false) {
        tw::GameObject* o = scene().createObject("TestMissile");
        o->transform().setPosition(at);
        // A heading no test gives the front view, so a missile that kept its own rotation would be
        // noticed.
        o->transform().setRotation(tw::eulerToQuat({0, 123, 0}));
        auto* rb = o->addComponent<tw::Rigidbody>();
        // Any sideways or downward speed should be the script's own, not gravity's.
        rb->useGravity = false;
        o->addComponent<tw::SphereCollider>()->radius = 0.2f;
        auto* m = o->addComponent<MissileTrajectory>();
        // With the jitter at zero the velocity is the pure propulsion and can be compared exactly.
        if (!noise)
            m->Noise = glm::vec3(0.0f);
        return *m;
    }
    tw::GameObject& marker(const glm::vec3& at) {
        // An object without a collider: a missile can steer toward it but never strike it.
        tw::GameObject* o = scene().createObject("Marker");
        o->transform().setPosition(at);
        return *o;
    }
    /// A point `degrees` off the missile's heading, turned about y, `distance` ahead.
    glm::vec3 offHeading(const MissileTrajectory& m, float degrees, float distance = 100.0f) {
        // The turn is about the world's y axis, so the angle to the heading equals the given
        // degrees only while the missile flies level, as it does under an unturned front view.
        return m.transform().position() + tw::eulerToQuat({0, degrees, 0}) * m.transform().forward() * distance;
    }
    /// A vessel "Vessel" (with a halted Way_Points follower unless `follower` is false) whose child
    /// "Hull" is a box collider tagged `tag`, its front face at z = 19.
    tw::GameObject& vessel(const std::string& tag, bool follower = true) {
        tw::GameObject* v = scene().createObject("Vessel");
        v->transform().setPosition(kSky + glm::vec3(0, 0, 20));
        if (follower)
            v->addComponent<Way_Points>()->follow = false;
        tw::GameObject* hull = scene().createObject("Hull", &v->transform());
        hull->setTag(tag);
        // 8 wide and high, so a missile coming down the middle cannot miss.
        hull->addComponent<tw::BoxCollider>()->size = {8, 8, 2};
        // Gives back the root, while the tag and the collider are on the child.
        return *v;
    }
    bool stepWhileAlive(const std::string& name, double seconds) {
        const double end = engine().time().time() + seconds;
        while (findNamed(name) && engine().time().time() < end)
            step();
        // True means the object is gone, false that the time ran out first.
        return findNamed(name) == nullptr;
    }
};

TEST_F(ProjectilesTest, AMissileLeavesAlongTheFrontViewAndLivesTwentySeconds) {
    frontView().setRotation(tw::eulerToQuat({-10, 30, 0}));
    MissileTrajectory& m = missile();
    step();
    // A quaternion and its negative are the same rotation, hence the absolute value. The limit
    // allows about half a degree.
    EXPECT_GT(std::abs(glm::dot(m.transform().rotation(), frontView().rotation())), 0.99999f);
    const glm::quat heading = m.transform().rotation();
    // The 20 s are bracketed: about 19.92 s have passed here with the first frame, and about 20.07
    // s after the next step.
    stepGameSeconds(19.9);
    EXPECT_NE(findNamed("TestMissile"), nullptr);
    EXPECT_GT(std::abs(glm::dot(m.transform().rotation(), heading)), 0.99999f) << "no target: it never turns";
    stepGameSeconds(0.15);
    EXPECT_EQ(findNamed("TestMissile"), nullptr);
}

TEST_F(ProjectilesTest, AMissilesSpeedValueIsScaledByThePhysicsStepAndItsJitterIsFreshEachStep) {
    MissileTrajectory& m = missile();
    // Just below the maximum, so a single growth of 0.02 carries it over to 80.01. It is neither
    // cut back nor raised again in the remaining physics steps.
    m.Speed = 79.99f;
    step(); // start, then the frame's fixed steps
    const tw::Rigidbody& rb = *m.gameObject().getComponent<tw::Rigidbody>();
    stepGameSeconds(0.1);
    // 80.01 x 0.02 = 1.6002.
    EXPECT_LT(glm::distance(rb.velocity(), m.transform().forward() * 80.01f * 0.02f), 1e-3f)
        << "forward x Speed x 0.02: 1.6 units per second";
    EXPECT_FLOAT_EQ(m.Speed, 79.99f + 0.02f) << "grows by SpeedMult x step while below SpeedMax, once here";

    // 50 units to the side, out of the way of the first missile.
    MissileTrajectory& noisy = missile(kSky + glm::vec3(50, 0, 0), /*noise=*/true);
    step();
    const tw::Rigidbody& nrb = *noisy.gameObject().getComponent<tw::Rigidbody>();
    std::vector<glm::vec3> jitters;
    for (int i = 0; i < 20; ++i) {
        step();
        // Taking the propulsion off the velocity leaves the jitter alone.
        glm::vec3 jitter = nrb.velocity() - noisy.transform().forward() * noisy.Speed * 0.02f;
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_LE(std::abs(jitter[axis]), 20.0f + 0.1f);
        jitters.push_back(jitter);
    }
    EXPECT_NE(jitters.front(), jitters.back()) << "drawn anew each step";
    // Three axes of at most 20 give a length of at most about 34.6, so 40 is out of reach for one
    // draw, but not for a sum of twenty.
    EXPECT_LT(glm::length(jitters.back()), 40.0f) << "and not accumulated";
}

TEST_F(ProjectilesTest, AHomingMissileTurnsByFrameTimeTimesDamping) {
    MissileTrajectory& m = missile();
    step();
    // Set after the first frame, which gives the missile its heading. At 1000 units the flight of
    // one frame hardly changes the angle.
    m.Target.reset(&marker(offHeading(m, 40.0f, 1000.0f)));
    const glm::vec3 before = m.transform().forward();
    step();
    const glm::vec3 toTarget = glm::normalize(m.Target->transform().position() - m.transform().position());
    const float turned = glm::degrees(std::acos(glm::clamp(glm::dot(before, m.transform().forward()), -1.0f, 1.0f)));
    // One frame turns the missile by 1/60 x 3 = 0.05 of the remaining angle: 2 degrees out of 40.
    EXPECT_NEAR(turned, 40.0f * 3.0f / 60.0f, 0.1f) << "slerp by dt x Damping";
    EXPECT_GT(glm::dot(m.transform().forward(), toTarget), glm::dot(before, toTarget));
    // The target must still be held, as the next lines reach through it.
    ASSERT_TRUE(m.Target);
    stepGameSeconds(3.0);
    ASSERT_TRUE(m.Target);
    // After 180 frames, each leaving 0.95 of the angle, next to nothing of the 40 degrees remains;
    // the limit of 0.999 allows about 2.5 degrees.
    EXPECT_GT(glm::dot(m.transform().forward(), glm::normalize(m.Target->transform().position() -
                                                              m.transform().position())),
              0.999f);
}

TEST_F(ProjectilesTest, ATargetMoreThanSixtyDegreesOffIsDroppedForGood) {
    struct Case {
        // Half a degree on either side of the limit, and one negative angle to show that the side
        // does not matter.
        float degrees;
        bool kept;
    } cases[] = {{0.0f, true}, {59.5f, true}, {60.5f, false}, {-61.0f, false}, {120.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        MissileTrajectory& m = missile();
        // With no damping the missile keeps its heading, so the angle set by the marker is the one
        // being judged.
        m.Damping = 0.0f; // no turn: the test is on the heading it has
        step();
        tw::GameObject& target = marker(offHeading(m, c.degrees));
        m.Target.reset(&target);
        step();
        EXPECT_EQ(bool(m.Target), c.kept);
        if (!c.kept) {
            target.transform().setPosition(offHeading(m, 0.0f)); // straight ahead again
            // Steering is given back, so it is the cleared target, and not the zero damping, that
            // keeps the missile on its course.
            m.Damping = 3.0f;
            const glm::quat heading = m.transform().rotation();
            step(10);
            EXPECT_FALSE(m.Target) << "there is no re-lock";
            EXPECT_GT(std::abs(glm::dot(m.transform().rotation(), heading)), 0.99999f);
        }
        // Both go before the next case, which makes another pair of the same names at the same
        // place.
        scene().destroyImmediate(&m.gameObject());
        scene().destroyImmediate(&target);
    }
}

TEST_F(ProjectilesTest, AMissileSinksWhatItsTagNamesAndNothingElse) {
    struct Case {
        const char* tag;
        bool explodes;
        const char* removed; // the object gone after the strike
    } cases[] = {{"Yacht", true, "Vessel"},     {"RescueBoat", true, "Vessel"}, {"NavyShip", true, "Vessel"},
                 {"FishingBoat", true, "Vessel"}, {"Heli", true, "Vessel"},     {"WoodenBoat", true, "Hull"},
                 {"water", false, nullptr},     {"Untagged", false, nullptr}, {"EnemyHeli", false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        journal.clear();
        // The tag goes on the hull, while the follower is on the vessel above it. That is why most
        // strikes remove "Vessel", although the hull was hit.
        vessel(c.tag);
        tw::GameObject& m = spawn("Missile", kSky);
        const bool gone = stepWhileAlive("Missile", 1.0);
        EXPECT_EQ(gone, c.explodes);
        if (c.explodes) {
            // The whole journal is compared, so the order counts, and a second report or sound
            // would fail.
            EXPECT_EQ(journal, (std::vector<std::string>{"object", "Play_Blast_Sound"}));
            tw::GameObject* blast = findNamed("Blast");
            // The position is read through this pointer next, so a missing blast has to end the
            // test here.
            ASSERT_NE(blast, nullptr);
            // The hull's face is at 19, so the blast is expected at 14, within one unit.
            EXPECT_NEAR(blast->transform().position().z, kSky.z + 19.0f - 5.0f, 1.0f)
                << "5 units off the struck face, toward the missile";
            EXPECT_EQ(findNamed(c.removed), nullptr);
            if (std::string(c.removed) == "Hull") {
                EXPECT_NE(findNamed("Vessel"), nullptr) << "a wooden boat loses the struck part only";
            }
            // Just over the blast's 2 s.
            stepGameSeconds(2.05);
            EXPECT_EQ(findNamed("Blast"), nullptr);
        } else {
            EXPECT_TRUE(journal.empty());
            EXPECT_EQ(countNamed("Blast"), 0);
            EXPECT_NE(findNamed("Hull"), nullptr);
            // This missile struck nothing it destroys and still flies; left alone, it would be
            // found under the name "Missile" in the next case.
            scene().destroyImmediate(&m);
        }
        // Clears what the strike left standing: the untouched vessels and the wooden boat without
        // its hull.
        scene().destroyImmediate(findNamed("Vessel"));
    }
}

TEST_F(ProjectilesTest, AVesselWithoutAFollowerIsRemovedWholeFromItsRoot) {
    vessel("Heli", /*follower=*/false);
    spawn("Missile", kSky);
    EXPECT_TRUE(stepWhileAlive("Missile", 1.0));
    EXPECT_EQ(journal, (std::vector<std::string>{"object", "Play_Blast_Sound"}));
    EXPECT_EQ(countNamed("Blast"), 1);
    EXPECT_EQ(findNamed("Vessel"), nullptr) << "the root above the struck hull goes, not the hull alone";
}

TEST_F(ProjectilesTest, HitCountedTargetsTakeOneHitPerMissileAndGoOnTheirDestroyingHit) {
    struct Case {
        const char* type;
        int hitsToDestroy;
    } cases[] = {{"JetF16", 3}, {"OilTank", 3}, {"Vehicle", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        journal.clear();
        // With the tag "Untagged" a hull alone would not make a missile burst, as the table above
        // shows. Here the component on the root does.
        tw::GameObject& v = vessel("Untagged", /*follower=*/false);
        v.addComponent(c.type);
        for (int hit = 1; hit <= c.hitsToDestroy; ++hit) {
            spawn("Missile", kSky);
            ASSERT_TRUE(stepWhileAlive("Missile", 1.0)) << "a missile bursts on every hit, hit " << hit;
            // Nothing is reported for the hits before the last: an "OilTank" gives 0, 0, 1.
            EXPECT_EQ(count("object"), hit == c.hitsToDestroy ? 1 : 0) << "hit " << hit;
            EXPECT_EQ(findNamed("Vessel") == nullptr, hit == c.hitsToDestroy) << "hit " << hit;
        }
        // One sound for the whole series, at the destroying hit, although every missile burst.
        EXPECT_EQ(count("Play_Blast_Sound"), 1);
    }
}

class MoverBulletTest : public ProjectilesTest {
protected:
    /// The machine gun's bullet fired from `from` toward +z.
    MoverBullet& bullet(const glm::vec3& from = kSky) {
        // The reference is good only as long as the bullet lives. Tests that outlast it look it up
        // by name instead.
        return *spawn("MachineGunBullet", from).getComponent<MoverBullet>();
    }
    /// A helicopter "Heli" with hit points `hp`, its collider child "Cabin" tagged "EnemyHeli" at z = 20.
    DamageManagerHeli& heli(int hp, bool effect = true) {
        tw::GameObject* h = scene().createObject("Heli");
        h->transform().setPosition(kSky + glm::vec3(0, 0, 20));
        // Present and enabled from the start, so the fall can be seen to switch it off.
        h->addComponent<tw::CharacterController>();
        tw::GameObject* cabin = scene().createObject("Cabin", &h->transform());
        cabin->setTag("EnemyHeli");
        cabin->addComponent<tw::BoxCollider>()->size = {4, 4, 4};
        tw::GameObject* markerObject = scene().createObject("RadarMarker", &h->transform());
        markerObject->addComponent<tw::SpriteRenderer>();
        tw::GameObject* fire = scene().createObject("Fire", &h->transform());
        // Hidden until the helicopter burns, so its showing up proves that the hit points ran out.
        fire->setActive(false);
        auto* d = h->addComponent<DamageManagerHeli>();
        // Set before the first frame, in which the script takes note of its starting hit points.
        d->HP = hp;
        d->OnFireParticle.reset(fire);
        if (effect)
            d->Effect = prefab("Blast");
        return *d;
    }
};

TEST_F(MoverBulletTest, ItsVelocityIsSpeedUnitsPerSecondAndItLivesItsLifetime) {
    MoverBullet& b = bullet();
    b.Speed = 70.0f;
    step(3);
    const tw::Rigidbody& rb = *b.gameObject().getComponent<tw::Rigidbody>();
    // The velocity is 0.02 behind Speed: it was written before that physics step raised the speed.
    EXPECT_LT(glm::distance(rb.velocity(), glm::vec3(0, 0, b.Speed - 0.02f)), 0.05f) << "not scaled by the step";
    EXPECT_GT(b.Speed, 70.0f);
    // Together with the three frames 2.85 s, still short of 3 s; the next 0.25 s passes it.
    stepGameSeconds(2.8);
    EXPECT_NE(findNamed("MachineGunBullet"), nullptr);
    stepGameSeconds(0.25);
    EXPECT_EQ(findNamed("MachineGunBullet"), nullptr) << "its template's 3 s";

    MoverBullet& once = bullet(kSky + glm::vec3(10, 0, 0));
    // Set before the bullet's first frame, so it replaces the template's lifetime in time.
    once.Lifetime = 0;
    step(2);
    EXPECT_EQ(findNamed("MachineGunBullet"), nullptr) << "a lifetime of 0 removes it at once";
}

TEST_F(MoverBulletTest, ItDamagesSoldiersOncePerStrikeHeadOrNotAndEndsOnlyInWaterOrOnTheIsland) {
    struct Case {
        const char* tag;
        bool soldier; // the struck object carries an EnemyDamageManager
        bool ends;
    } cases[] = {{"IslandEnemyHead", true, false}, {"IslandEnemyBody", true, false}, {"IslandEnemy", true, false},
                 {"water", false, true},           {"island", false, true},          {"Untagged", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        tw::GameObject* target = scene().createObject("Target");
        target->transform().setPosition(kSky + glm::vec3(0, 0, 20));
        // On the parent, while the tag and the collider are on the part, so the damage has to find
        // its way up from the struck child.
        EnemyDamageManager* hp = c.soldier ? target->addComponent<EnemyDamageManager>() : nullptr;
        tw::GameObject* part = scene().createObject("Part", &target->transform());
        part->setTag(c.tag);
        part->addComponent<tw::BoxCollider>()->size = {2, 2, 2};
        bullet();
        stepGameSeconds(1.0);
        if (hp) {
            // 5 points from 100. A bullet counted again while passing through the box would leave
            // 90 or less.
            EXPECT_EQ(hp->HP, 95) << "one ApplyDamage";
        }
        EXPECT_EQ(findNamed("MachineGunBullet") == nullptr, c.ends);
        // A bullet that flew on would still be there when the next case looks for one.
        scene().destroyImmediate(findNamed("MachineGunBullet"));
        scene().destroyImmediate(target);
    }

    // The game's soldier: the bullet strikes its slim root collider once.
    NavmeshAgentScript& s = islandSoldier(kSky + glm::vec3(0, -1.2f, 20));
    // The feet are 1.2 below the bullet's line, so it passes at the height of the body.
    step();
    bullet();
    stepGameSeconds(1.0);
    EXPECT_EQ(s.gameObject().getComponent<EnemyDamageManager>()->HP, 95);
    EXPECT_FLOAT_EQ(s.SoldierHealth, 10.0f) << "the bullet takes hit points, not the weapons' health";
}

TEST_F(MoverBulletTest, AHelicopterGoesDownOnceWhenItsHitPointsRunOut) {
    DamageManagerHeli& h = heli(3);
    step();
    EXPECT_EQ(h.startingHP(), 3);
    bullet();
    stepGameSeconds(0.5);
    EXPECT_EQ(h.HP, 2) << "a bullet on a collider tagged \"EnemyHeli\"";
    EXPECT_NE(findNamed("MachineGunBullet"), nullptr) << "and flies on";
    // The bullet took the first of three points. This direct call takes the second, with nothing
    // reported yet, and the next one the third.
    h.ApplyDamage();
    EXPECT_EQ(count("heli"), 0);
    h.ApplyDamage();
    EXPECT_EQ(h.HP, 0);
    EXPECT_EQ(count("heli"), 1);
    tw::GameObject& self = h.gameObject();
    EXPECT_TRUE(self.transform().find("Fire")->gameObject().activeSelf());
    EXPECT_FALSE(self.transform().find("RadarMarker")->gameObject().activeSelf());
    EXPECT_FALSE(self.getComponent<tw::CharacterController>()->enabled());
    // The helicopter was built without a rigid body, so finding one shows that going down adds it.
    tw::Rigidbody* rb = self.getComponent<tw::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FLOAT_EQ(rb->mass, 1000.0f);
    EXPECT_FALSE(rb->isKinematic);
    tw::GameObject* blast = findNamed("Blast");
    ASSERT_NE(blast, nullptr);
    // Checked before any further frame, while the helicopter is still where it was hit.
    EXPECT_LT(glm::distance(blast->transform().position(), kSky + glm::vec3(0, 0, 20)), 1e-3f);
    const float height = self.transform().position().y;
    stepGameSeconds(1.0);
    // Free fall covers nearly 5 units in a second, so one unit is an undemanding limit.
    EXPECT_LT(self.transform().position().y, height - 1.0f) << "it falls";
    h.ApplyDamage();
    // The hit points stay at 0 and do not go negative, and the fall is not started again.
    EXPECT_EQ(h.HP, 0);
    EXPECT_EQ(count("heli"), 1) << "reported once";
    // With the second stepped above 2.05 s have passed, just over the blast's 2 s.
    stepGameSeconds(1.05);
    EXPECT_EQ(findNamed("Blast"), nullptr);

    DamageManagerHeli& bare = heli(1, /*effect=*/false);
    step();
    tw::LogCapture log;
    bare.ApplyDamage();
    EXPECT_EQ(bare.HP, 0);
    // The 1 is the first helicopter's report. The hit points of this one do reach 0, but its
    // controller stays on and nothing is added to the journal.
    EXPECT_EQ(count("heli"), 1) << "without an Effect template nothing happens";
    EXPECT_TRUE(bare.gameObject().getComponent<tw::CharacterController>()->enabled());
}

TEST_F(MoverBulletTest, TheChaseHelicopterFallsToItsHundredthHitAndIsReportedOnce) {
    // The game's helicopter, hovering (it has no target), struck on its hull by the machine gun's bullet.
    tw::GameObject& h = spawn("ChaseHeli", kSky + glm::vec3(0, 0, 60));
    DamageManagerHeli& d = *h.getComponent<DamageManagerHeli>();
    step();
    bullet();
    stepGameSeconds(2.5);
    // The helicopter starts with 100.
    EXPECT_EQ(d.HP, 99) << "one bullet, one hit";
    for (int i = 0; i < 98; ++i)
        d.ApplyDamage();
    EXPECT_EQ(count("heli"), 0);
    // One bullet and 98 direct calls have left a single point, so a real bullet deals the last
    // hit.
    bullet();
    stepGameSeconds(1.0);
    EXPECT_EQ(count("heli"), 1) << "the hundredth hit";
    EXPECT_TRUE(h.transform().find("OnFire")->gameObject().activeSelf());
    for (int i = 0; i < 5; ++i) {
        // The helicopter is falling, so each bullet starts 20 units in front of where it is now.
        bullet(h.transform().position() - glm::vec3(0, 0, 20));
        stepGameSeconds(0.1);
    }
    EXPECT_EQ(count("heli"), 1) << "hits on a falling helicopter report nothing more";
}

TEST_F(ProjectilesTest, TheBurstingProjectileEndsInAnEnemysTriggerVolumeOnly) {
    for (const char* tag : {"Untagged", "Enemy"}) {
        SCOPED_TRACE(tag);
        journal.clear();
        // Slow motion is set beforehand, so the return to normal speed can be seen as the burst's
        // doing.
        engine().time().setTimeScale(0.3f);
        tw::GameObject* zone = scene().createObject("Zone");
        zone->setTag(tag);
        zone->transform().setPosition(kSky + glm::vec3(0, 0, 3));
        auto* box = zone->addComponent<tw::BoxCollider>();
        // A volume to be entered and not struck: an untagged one lets the projectile pass through
        // and fly on.
        box->isTrigger = true;
        box->size = {2, 2, 2};
        tw::GameObject* p = scene().createObject("Projectile");
        p->transform().setPosition(kSky);
        // Turned away from its line of flight, so the blast's rotation can be recognised as the
        // projectile's.
        p->transform().setRotation(tw::eulerToQuat({0, 15, 0}));
        auto* rb = p->addComponent<tw::Rigidbody>();
        rb->useGravity = false;
        rb->setVelocity({0, 0, 10});
        p->addComponent<tw::SphereCollider>()->radius = 0.2f;
        auto* burst = p->addComponent<MissileBulletScript>();
        burst->DestroyBlast = prefab("Blast");
        // At 10 units a second it meets the near face at z = 2 after about 0.2 s and, if nothing
        // ends it, is past the far face at z = 4 by now.
        stepGameSeconds(0.5);
        const bool enemy = std::string(tag) == "Enemy";
        EXPECT_EQ(findNamed("Projectile") == nullptr, enemy);
        EXPECT_NE(findNamed("Zone"), nullptr) << "the entered object stays";
        if (enemy) {
            EXPECT_FLOAT_EQ(timeScale(), 1.0f);
            EXPECT_EQ(journal, (std::vector<std::string>{"Play_Blast_Sound", "OnBlastCamera"}));
            tw::GameObject* blast = findNamed("Blast");
            ASSERT_NE(blast, nullptr);
            // The blast is placed at the centre of the entered volume, not at the point where the
            // projectile came in.
            EXPECT_LT(glm::distance(blast->transform().position(), zone->transform().position()), 1e-4f);
            EXPECT_GT(std::abs(glm::dot(blast->transform().rotation(), tw::eulerToQuat({0, 15, 0}))), 0.9999f);
            // Longer than the 2 s after which the missile's blast is gone.
            stepGameSeconds(3.0);
            EXPECT_NE(findNamed("Blast"), nullptr) << "this projectile leaves its blast in place";
        } else {
            EXPECT_FLOAT_EQ(timeScale(), 0.3f);
            EXPECT_TRUE(journal.empty());
            // Only the projectile that did not burst has to be removed by hand.
            scene().destroyImmediate(p);
        }
        scene().destroyImmediate(zone);
    }
}

} // namespace
