/*
 * Checks a herd's run, a deer body's physics mode and the fading of claw marks by stepping a real
 * engine frame by frame. Each test builds its own objects, fills the components' public fields by
 * hand, steps so that the scripts can start, and then reads transforms, renderers or flags. The
 * fields are filled before the first step, since the scripts start there.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/physics/PhysicsSetup.h"
#include "platform/physics/Rigidbody.h"
#include "platform/anim/Animation.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/Render.h"
#include "platform/scene/Engine.h"
#include "support/EngineFixture.h"
#include "wildlife/AnimationHandler.h"
#include "wildlife/DeerAnimator.h"
#include "wildlife/DeerMovementScript.h"
#include "wildlife/RegisterWildlife.h"

using namespace tw;
using namespace tw::test;

namespace {

class AnimalsTest : public EngineFixture {
protected:
    // Each test gets a new fixture, so component types are registered and physics installed here,
    // before a test body creates any object.
    AnimalsTest() {
        registerRender(engine().registry());
        registerRenderAnimation(engine().registry());
        installPhysics(engine());
        registerWildlife(engine().registry());
    }
};

TEST_F(AnimalsTest, EachDeerRunsToItsPointTakingHalfASecondPerUnitFromTheHerd) {
    GameObject* herd = scene().createObject("Herd");
    herd->transform().setPosition({0, 0, -10}); // durations are measured from here, not from the deer
    auto* script = herd->addComponent<DeerMovementScript>();
    for (int i = 0; i < 3; ++i) {
        GameObject* deer = scene().createObject("Deer" + std::to_string(i));
        deer->transform().setPosition({5, 0, 0});
        // The Animation sits on a child of the deer, which is why the check below reaches it
        // through child(0).
        GameObject* model = scene().createObject("Model", &deer->transform());
        auto* anim = model->addComponent<Animation>();
        anim->clips.push_back({"animal/idle"});
        anim->clip.name = "animal/idle";
        script->deers.emplace_back(deer);
    }
    script->movePos = {{0, 0, 0}, {0, 0, 10}}; // the third deer has no point
    step(2);                                   // start, then the routine's one frame
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(script->deers[i]->transform().child(0)->gameObject().getComponent<Animation>()->isPlaying())
            << "every deer's animation is stopped, " << i;

    // From the herd, deer 0's point is 10 units away (5 s) and deer 1's 20 (10 s), though each deer
    // starts 5 and 11.2 units from its point. The runs are linear.
    auto at = [&](int i) { return script->deers[size_t(i)]->transform().position(); };
    // Deer 0 covers 5 units in 5 s, so a tolerance of 0.05 units allows about 0.05 s of offset
    // from the start and from whole frames.
    stepSeconds(2.5);
    EXPECT_NEAR(glm::distance(at(0), glm::vec3(2.5f, 0, 0)), 0.0f, 0.05f) << "halfway after 2.5 s";
    stepSeconds(2.5);
    EXPECT_NEAR(glm::distance(at(0), glm::vec3(0, 0, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(at(1), glm::vec3(2.5f, 0, 5)), 0.0f, 0.05f) << "halfway after 5 s";
    EXPECT_EQ(at(2), glm::vec3(5, 0, 0)) << "a deer without a point stays";
    // The three waits add up to 10.1 s, just past deer 1's 10 s, so its run is over and the end
    // point can be checked tightly.
    stepSeconds(5.1);
    EXPECT_NEAR(glm::distance(at(1), glm::vec3(0, 0, 10)), 0.0f, 1e-3f);
    script->startDeerRunning();
    EXPECT_FALSE(script->doAlert);
}

TEST_F(AnimalsTest, ADeerBodyIsMadeKinematic) {
    GameObject* deer = scene().createObject("Deer");
    auto* body = deer->addComponent<Rigidbody>();
    deer->addComponent<DeerAnimator>();
    step();
    EXPECT_TRUE(body->isKinematic);
}

TEST_F(AnimalsTest, AScratchMarkShownAtFullOpacityIsGoneFiftyFramesLater) {
    GameObject* bear = scene().createObject("BEAR");
    GameObject* right = scene().createObject("RightScratch");
    GameObject* left = scene().createObject("LeftScratch");
    for (GameObject* mark : {right, left})
        mark->addComponent<MeshRenderer>()->color = Color{1, 1, 1, 1};
    auto* handler = bear->addComponent<AnimationHandler>();
    handler->rightScratch.reset(right);
    handler->leftScratch.reset(left);
    step();
    EXPECT_FALSE(right->activeSelf());
    EXPECT_FALSE(left->activeSelf());

    // The handler is named by a string, and no frame passes before the next checks, so the mark
    // must appear at once with alpha still 1.
    bear->sendMessage("onHitRightEventComplete"); // the claw's animation event
    EXPECT_TRUE(right->activeSelf());
    EXPECT_FALSE(left->activeSelf());
    auto* paint = right->getComponent<MeshRenderer>();
    EXPECT_EQ(paint->color, (Color{1, 1, 1, 1}));
    // 25 frames at 0.02 take alpha from 1 to 0.5 and 25 more take it to 0; repeated float steps
    // are inexact, hence the small tolerances.
    step(25);
    EXPECT_NEAR(paint->color.a, 0.5f, 1e-4f) << "0.02 a frame, whatever the frame time";
    step(25);
    EXPECT_NEAR(paint->color.a, 0.0f, 1e-5f);
    EXPECT_EQ(paint->color.r + paint->color.g + paint->color.b, 3.0f) << "white";
}

} // namespace
