/*
 * Sends two craft through a harbour gate's trigger and counts the goals it reports. GoalCounter
 * stands in for the level controller and receives the gate's message. A boat must leave the count
 * and the lamp alone, while the player's craft scores once and lights the lamp, however often it
 * passes.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "support/GameFixture.h"
#include "vehicles/HarbourGate.h"

namespace tw::test {
namespace {

// Notes each "GoalReached" the level controller would get.
class GoalCounter : public Behaviour {
public:
    int goals = 0;
    void GoalReached() { ++goals; }
};

class HarbourGateTest : public GameFixture {
protected:
    HarbourGateTest() : GameFixture(Setup{}) {
        // The message is registered by name, so this text has to match what the gate sends.
        engine().registry().add<GoalCounter>("GoalCounter").message("GoalReached", &GoalCounter::GoalReached);
        counter = scene().createObject("GameController")->addComponent<GoalCounter>();
        GameObject* opening = scene().createObject("Opening");
        opening->transform().setPosition({0, 50, 100});
        auto* box = opening->addComponent<BoxCollider>();
        box->isTrigger = true;
        // Centred on z 100 and 4 deep, the trigger spans z 98 to 102. A mover advancing 1 a frame
        // is therefore inside for several frames and cannot skip it.
        box->size = {40, 40, 4};
        lamp = scene().createObject("LampGreen");
        lamp->setActive(false);
        gate = opening->addComponent<HarbourGate>();
        gate->Signal = lamp;
    }
    // Runs `mover` along +z from z 80 to 120, through the opening.
    void passThrough(GameObject& mover) {
        // Puts the mover back at the start, so the same craft can pass again.
        mover.transform().setPosition({0, 50, 80});
        step();
        for (int i = 0; i < 40; ++i) {
            // A character controller is moved through its own move(), other movers by writing the
            // transform.
            if (auto* cc = mover.getComponent<CharacterController>())
                cc->move({0, 0, 1});
            else
                mover.transform().setPosition(mover.transform().position() + glm::vec3(0, 0, 1));
            step();
        }
    }
    GoalCounter* counter = nullptr;
    GameObject* lamp = nullptr;
    HarbourGate* gate = nullptr;
};

TEST_F(HarbourGateTest, OnlyThePlayersCraftCountsAndOnlyOnce) {
    GameObject* boat = scene().createObject("Boat");
    boat->addComponent<BoxCollider>()->size = {2, 2, 2};
    // Kinematic, so the position written each frame decides where the boat goes, not gravity.
    boat->addComponent<Rigidbody>()->isKinematic = true;
    passThrough(*boat);
    EXPECT_EQ(counter->goals, 0);
    EXPECT_FALSE(lamp->activeSelf());

    GameObject* sub = scene().createObject("PlayerPlane");
    sub->addComponent<CharacterController>();
    passThrough(*sub);
    EXPECT_EQ(counter->goals, 1);
    EXPECT_TRUE(lamp->activeSelf());
    passThrough(*sub);
    EXPECT_EQ(counter->goals, 1) << "a second pass counts nothing";
}

} // namespace
} // namespace tw::test
