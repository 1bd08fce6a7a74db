// The drone's crash: which contacts blow it up, what goes with it, and the freeze 3 s later.
#include <gtest/gtest.h>

#include <functional>

#include "core/Constants.h"
#include "enemies/DroneBlast.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "support/GameFixture.h"
#include "vehicles/FlightScript.h"
#include "wildlife/BirdController.h"

using namespace tw;
using namespace tw::test;

namespace {

// Notes the messages the crash sends to "GameController" and "SoundManager".
class CrashListener : public Behaviour {
public:
    // Must be set before a message arrives, because calling an empty std::function throws.
    std::function<void(const std::string&)> note;
    void setBlast() { note("setBlast"); }
    void Play_Blast_Sound() { note("Play_Blast_Sound"); }
};

class DroneBlastTest : public GameFixture {
protected:
    DroneBlastTest() : GameFixture(Setup{}) {
        // Messages are delivered by name, so both handlers are registered under the names the
        // crash sends.
        engine().registry()
            .add<CrashListener>("CrashListener")
            .message("setBlast", &CrashListener::setBlast)
            .message("Play_Blast_Sound", &CrashListener::Play_Blast_Sound);
        // Both objects get the same listener and write to one journal, and the inner note is the
        // fixture's, not the listener's field. An expected count of one therefore also rules out a
        // message handled by both objects.
        for (const char* name : {"GameController", "SoundManager"})
            scene().createObject(name)->addComponent<CrashListener>()->note = [this](const std::string& s) { note(s); };

        makeDrone({0, 20, 0});
    }
    /// A fresh craft at `at`: a gravity-free body with its height control, flight and crash, the airframe
    /// (its collider) below i
    void makeDrone(const glm::vec3& at) {
        // The members are pointed at the newest craft while older ones stay in the scene, so a
        // test that makes several must keep them apart.
        drone = scene().createObject("PlayerPlane");
        drone->transform().setPosition(at);
        auto* body = drone->addComponent<Rigidbody>();
        body->useGravity = false;
        body->freezeRotation = true;
        bird = drone->addComponent<BirdController>();
        flight = drone->addComponent<FlightScript>();
        blast = drone->addComponent<DroneBlast>();
        // The collider sits on the child while the body and the crash script sit on the root, so
        // contacts have to reach the script through the body. It also lets the crash remove the
        // airframe and leave the root alive to be inspected.
        GameObject* airframe = scene().createObject("Airframe", &drone->transform());
        airframe->addComponent<BoxCollider>()->size = {2, 1, 2};
        blast->PlaneHead.reset(drone);
        blast->PlaneObj.reset(airframe);
        blast->DestroyBlast.reset(scene().createDetached("Blast"));
        // One frame lets the components start before a test puts an obstacle in their way.
        step();
    }
    /// Something tagged `tag` where the drone is: a trigger volume or a solid block.
    GameObject* obstacle(const std::string& tag, bool trigger) {
        GameObject* o = scene().createObject("Obstacle");
        o->setTag(tag);
        // The 4 unit box encloses the 2 x 1 x 2 airframe, so they touch in the next physics step
        // without either of them moving.
        o->transform().setPosition(drone->transform().position());
        auto* box = o->addComponent<BoxCollider>();
        box->size = {4, 4, 4};
        box->isTrigger = trigger;
        return o;
    }

    GameObject* drone = nullptr;
    BirdController* bird = nullptr;
    FlightScript* flight = nullptr;
    DroneBlast* blast = nullptr;
};

TEST_F(DroneBlastTest, OnlyTheContactsOfTheTableBlowItUp) {
    struct Case {
        const char* tag;
        bool trigger;
        bool crashes;
    };
    // Water and "Plane" crash the craft either way, "EnemyFighter" only as a trigger; the island
    // trigger and the untagged block leave it flying.
    const Case cases[] = {
        {"water", true, true},          {"Plane", true, true},    {"EnemyFighter", true, true},
        {"island", true, false},        {"water", false, true},   {"Plane", false, true},
        {"EnemyFighter", false, false}, {"Untagged", false, false},
    };
    // Blasts from earlier cases stay in the scene, so the number of active ones is compared with a
    // running total. The eight cases take about 32 frames, roughly half a second, so the freeze 3
    // s after the first crash does not cut in.
    int blastsSoFar = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.trigger ? " trigger" : " solid"));
        // The address difference is the case's index, which works because c is a reference into
        // the array; the crafts stand at x 100, 150 and so on up to 450.
        makeDrone({100.0f + float(&c - cases) * 50.0f, 20, 0}); // away from the others
        journal.clear();
        Constants::playerHealth = 100.0f;
        ObjectRef touched(obstacle(c.tag, c.trigger));
        // Copied before the contact, so that the airframe's removal can be observed through it.
        ObjectRef airframe = blast->PlaneObj;
        step(3);
        EXPECT_EQ(blast->crashed(), c.crashes);
        EXPECT_EQ(Constants::playerHealth == 0.0f, c.crashes);
        EXPECT_EQ(count("setBlast"), c.crashes ? 1 : 0);
        EXPECT_EQ(count("Play_Blast_Sound"), c.crashes ? 1 : 0);
        EXPECT_EQ(bool(airframe), !c.crashes) << "the craft's body goes";
        EXPECT_EQ(bool(touched), !(c.crashes && c.trigger)) << "a trigger contact removes what it touched";
        // The two kinds of contact switch off different scripts: after a trigger the flight stays
        // enabled, after a collision the height control does.
        EXPECT_EQ(bird->enabled(), !(c.crashes && c.trigger)) << "a trigger contact stops the height control";
        EXPECT_EQ(flight->enabled(), !(c.crashes && !c.trigger)) << "a collision stops the flight";
        int blasts = 0;
        for (const auto& o : scene().objects())
            blasts += o->name() == "Blast" && o->activeInHierarchy();
        blastsSoFar += c.crashes ? 1 : 0;
        EXPECT_EQ(blasts, blastsSoFar);
    }
}

TEST_F(DroneBlastTest, BlowsUpOnceAndFreezesTheSceneThreeSecondsLater) {
    obstacle("water", false);
    // The first crash must be complete before the second obstacle appears, so that the repeat
    // meets a craft already marked as crashed.
    step();
    ASSERT_TRUE(blast->crashed());
    obstacle("Plane", true); // a second contact after the crash changes nothing
    step(2);
    EXPECT_EQ(count("setBlast"), 1);
    // Three frames have passed, so this reaches about 2.85 s after the first contact and the next
    // 0.3 s about 3.15 s, on either side of the 3 s mark.
    stepSeconds(2.8);
    EXPECT_EQ(engine().time().timeScale(), 1.0f);
    stepSeconds(0.3);
    EXPECT_EQ(engine().time().timeScale(), 0.0f);
    stepSeconds(1.0);
    EXPECT_EQ(engine().time().timeScale(), 0.0f) << "and it stays frozen";
}

} // namespace
