/*
 * Exercises clip playback by the Animation component: sampling, wrap modes, cross-fades, logged
 * mistakes and the committed content clips. A fixture builds a rig while it is still detached and
 * fills the component's clip list; activating the rig then lets playback begin. Tests step frames
 * and read the result from the child transforms, so a clip is judged by the pose as well as by
 * what the component reports. A frame lasts 1/60 s, which makes step(15) a quarter of a second.
 * Expected values follow from the clips' keys and the frames stepped so far, so changing either
 * changes the numbers.
 */
#include "platform/anim/Animation.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/DataError.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/data/SceneLoader.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace tw {
namespace {

using nlohmann::json;

/// A rig root with children "ArmL" and "Head", and the test clips in the engine's library:
///   slide: ArmL x 0 -> 1 over 1 s (loop)       fall: Head pitch 0 -> 90 over 0.5 s (once)
///   hold:  Head pitch 0 -> 90 over 0.5 s (clamp) at1 / at3: ArmL at x 1 / x 3, Head yaw 0 / 90
///   nod:   Head only, pitch 40
class AnimationTest : public test::EngineFixture {
protected:
    AnimationTest() {
        registerRenderAnimation(engine().registry());
        AnimationLibrary& lib = AnimationLibrary::of(engine());
        // gtest's ASSERT macros return from the enclosing function, which a constructor does not
        // allow, so the check sits in a lambda returning void. A failure leaves the lambda but not
        // the constructor.
        auto clip = [&](const char* name, const char* text) { ASSERT_TRUE(lib.add(name, json::parse(text), name)); };
        // The arm's x equals the clip time in seconds, so armX() doubles as a clock: 0.25 means 15
        // frames played.
        clip("test/slide", R"({"curves": [{"path": "ArmL", "property": "localPosition",
                                           "keys": [[0, [0, 0, 0]], [1, [1, 0, 0]]]}]})");
        clip("test/fall", R"({"wrap": "once", "curves": [{"path": "Head", "property": "localEulerAngles",
                                          "keys": [[0, [0, 0, 0]], [0.5, [90, 0, 0]]]}]})");
        clip("test/hold", R"({"wrap": "clamp", "curves": [{"path": "Head", "property": "localEulerAngles",
                                          "keys": [[0, [0, 0, 0]], [0.5, [90, 0, 0]]]}]})");
        // A single key holds its value for the whole clip, so any change of pose in a fade between
        // at1 and at3 comes from the weights alone.
        clip("test/at1", R"({"length": 1, "curves": [
            {"path": "ArmL", "property": "localPosition", "keys": [[0, [1, 0, 0]]]},
            {"path": "Head", "property": "localEulerAngles", "keys": [[0, [0, 0, 0]]]}]})");
        clip("test/at3", R"({"length": 1, "curves": [
            {"path": "ArmL", "property": "localPosition", "keys": [[0, [3, 0, 0]]]},
            {"path": "Head", "property": "localEulerAngles", "keys": [[0, [0, 90, 0]]]}]})");
        clip("test/nod", R"({"length": 1, "curves": [
            {"path": "Head", "property": "localEulerAngles", "keys": [[0, [40, 0, 0]]]}]})");
        // The rig has no child called Tail, so this curve has nothing to move.
        clip("test/ghost", R"({"length": 1, "curves": [
            {"path": "Tail", "property": "localPosition", "keys": [[0, [1, 1, 1]]]}]})");

        root = scene().createDetached("Rig");
        arm = scene().createDetached("ArmL", &root->transform());
        head = scene().createDetached("Head", &root->transform());
        anim = root->addComponent<Animation>();
        // The last name is listed on the component but was not added to the library above, which
        // gives the tests a clip that can be named but not played.
        for (const char* n : {"test/slide", "test/fall", "test/hold", "test/at1", "test/at3", "test/nod", "test/ghost",
                              "test/unloaded"})
            anim->clips.push_back({n});
    }
    // The default clip must be named before the rig is activated, because playback at start reads
    // it. Tests that start a clip themselves pass no name.
    void wake(const char* defaultClip = "") {
        anim->clip.name = defaultClip;
        scene().activate(*root);
    }
    float armX() const { return arm->transform().localPosition().x; }
    glm::vec3 headAngles() const { return head->transform().localEulerAngles(); }

    GameObject* root = nullptr;
    GameObject* arm = nullptr;
    GameObject* head = nullptr;
    Animation* anim = nullptr;
};

// From 0 to 1.25 s: 15 frames give x 0.25, 45 give 0.75 and 75 pass the end of the one-second
// loop, so both the pose and the reported time are back at 0.25.
TEST_F(AnimationTest, PlaysTheDefaultClipAtStartAndSamplesBetweenKeysAndAcrossTheLoop) {
    wake("test/slide");
    step(15);
    EXPECT_TRUE(anim->isPlaying("slide")) << "the short name";
    EXPECT_TRUE(anim->isPlaying("test/slide")) << "the library name";
    EXPECT_NEAR(armX(), 0.25f, 1e-4f);
    step(30);
    EXPECT_NEAR(armX(), 0.75f, 1e-4f);
    step(30); // 1.25 s: wrapped
    EXPECT_NEAR(armX(), 0.25f, 1e-4f);
    EXPECT_NEAR(anim->time("slide"), 0.25f, 1e-4f);
    EXPECT_TRUE(anim->isPlaying());

    engine().time().setTimeScale(0.0f);
    step(30);
    EXPECT_NEAR(armX(), 0.25f, 1e-4f) << "time scale 0 freezes it";
}

// 30 frames and then 12 more with a play() call before each make 42, so x is 42/60 = 0.7. If
// play() rewound a running clip, x would stay near 1/60.
TEST_F(AnimationTest, PlayingAClipAlreadyPlayingDoesNotRewindIt) {
    wake("test/slide");
    step(30);
    for (int i = 0; i < 12; ++i) { // as a component that asks for its clip every frame
        EXPECT_TRUE(anim->play("slide"));
        step();
    }
    EXPECT_NEAR(armX(), 42.0f / 60.0f, 1e-4f);
}

TEST_F(AnimationTest, OnceStopsOnItsLastPoseAndClampKeepsPlaying) {
    wake();
    anim->play("fall");
    // 15 frames are 0.25 s, half of the 0.5 s fall, so the pitch is half of 90.
    step(15);
    EXPECT_TRUE(anim->isPlaying("fall"));
    EXPECT_NEAR(headAngles().x, 45.0f, 1e-3f);
    step(30);
    EXPECT_FALSE(anim->isPlaying("fall"));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(headAngles().x, 90.0f, 1e-3f) << "a once clip leaves its last pose";
    step(30);
    EXPECT_NEAR(headAngles().x, 90.0f, 1e-3f);

    anim->play("fall"); // ended, so it starts over
    // 6 frames are 0.1 s of a 0.5 s clip: 0.1 / 0.5 * 90 = 18 degrees, which shows that the ended
    // clip began again from zero.
    step(6);
    EXPECT_NEAR(headAngles().x, 18.0f, 1e-3f);

    anim->play("hold");
    // One second is twice the clip's length; a clamp clip holds its last key and still counts as
    // playing, where the once clip did not.
    step(60);
    EXPECT_TRUE(anim->isPlaying("hold"));
    EXPECT_NEAR(headAngles().x, 90.0f, 1e-3f);
}

TEST_F(AnimationTest, CrossFadeMovesTheWeightsLinearlyAndBlendsThePose) {
    wake("test/at1");
    step();
    ASSERT_NEAR(armX(), 1.0f, 1e-5f);

    ASSERT_TRUE(anim->crossFade("at3", 0.5f));
    // Starting a fade changes no weight by itself. The weights move as frames are stepped, here by
    // 1/30 a frame for a 0.5 s fade.
    EXPECT_FLOAT_EQ(anim->weight("at1"), 1.0f);
    EXPECT_FLOAT_EQ(anim->weight("at3"), 0.0f);

    step(15); // half the fade
    EXPECT_NEAR(anim->weight("at1"), 0.5f, 1e-4f);
    EXPECT_NEAR(anim->weight("at3"), 0.5f, 1e-4f);
    // Equal weights put the arm midway between the clips: 0.5 * 1 + 0.5 * 3 = 2.
    EXPECT_NEAR(armX(), 2.0f, 1e-3f);
    EXPECT_NEAR(headAngles().y, 45.0f, 0.05f) << "rotations blend as rotations";

    step(15); // the whole fade
    // Once its weight has run out the old clip is dropped, not left playing at zero.
    EXPECT_FALSE(anim->isPlaying("at1"));
    EXPECT_NEAR(anim->weight("at3"), 1.0f, 1e-4f);
    EXPECT_NEAR(armX(), 3.0f, 1e-3f);
    EXPECT_NEAR(headAngles().y, 90.0f, 1e-3f);
}

// The weight reaches 15/30 = 0.5 despite 15 repeated requests. A fade restarted by each call would
// stay near 1/30, and a restarted clip would report a time near 1/60.
TEST_F(AnimationTest, CrossFadeAskedEveryFrameNeitherRestartsTheFadeNorTheClip) {
    wake("test/at1");
    step();
    for (int i = 0; i < 15; ++i) {
        anim->crossFade("slide", 0.5f);
        step();
    }
    EXPECT_NEAR(anim->weight("slide"), 0.5f, 1e-4f);
    EXPECT_NEAR(anim->time("slide"), 0.25f, 1e-4f);
    // ArmL: half of slide at 0.25 s (x 0.25) and half of at1 (x 1).
    EXPECT_NEAR(armX(), 0.625f, 1e-3f);
}

// nod moves just the head and slide just the arm, so during the fade the head has no incoming
// value and blends towards the pose it had before any clip played. The yaw of 350 is 10 degrees
// from 0 the short way; averaging the plain numbers would turn the head to 175.
TEST_F(AnimationTest, PropertyOnlyTheOldClipMovedFadesBackToItsRestPose) {
    head->transform().setLocalEulerAngles({0, 350, 0}); // read back in [0, 360): the blend must not go the long way
    wake("test/nod");
    step();
    EXPECT_NEAR(headAngles().x, 40.0f, 1e-3f);
    anim->crossFade("slide", 0.5f);
    step(15);
    glm::quat expected = glm::slerp(eulerToQuat({0, 350, 0}), eulerToQuat({40, 0, 0}), 0.5f);
    // A quaternion and its negation are the same rotation, hence the absolute value. A dot product
    // above 0.9995 allows an error of about 3.6 degrees, and the 0.99999 further down about half a
    // degree.
    EXPECT_GT(std::abs(glm::dot(head->transform().localRotation(), expected)), 0.9995f);
    step(15);
    EXPECT_GT(std::abs(glm::dot(head->transform().localRotation(), eulerToQuat({0, 350, 0}))), 0.99999f);
}

TEST_F(AnimationTest, UnknownClipLogsOnceAndChangesNothing) {
    wake("test/slide");
    step(10);
    LogCapture log;
    EXPECT_FALSE(anim->play("dance"));
    EXPECT_FALSE(anim->crossFade("dance", 0.1f));
    EXPECT_FALSE(anim->play("unloaded")) << "listed but not in the library";
    EXPECT_FALSE(anim->play(""));
    step(10);
    // "dance" was asked for twice, through play() and crossFade(), yet is reported once.
    EXPECT_EQ(log.count("no clip named \"dance\""), 1);
    EXPECT_EQ(log.count("\"test/unloaded\" is not in the animation library"), 1);
    EXPECT_TRUE(anim->isPlaying("slide"));
    EXPECT_NEAR(armX(), 20.0f / 60.0f, 1e-4f);

    // A curve whose child is missing is skipped; the rest of the object is untouched.
    EXPECT_TRUE(anim->play("ghost"));
    // ghost has replaced slide, so the arm stays at 20/60; had slide gone on, these frames would
    // have taken it to 25/60.
    step(5);
    EXPECT_NEAR(armX(), 20.0f / 60.0f, 1e-4f);
}

TEST_F(AnimationTest, StopKeepsThePose) {
    wake("test/slide");
    step(30);
    anim->stop();
    step(30);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(armX(), 0.5f, 1e-4f);
}

// The error location is the file name followed by a JSON pointer. It ends in clips/1 because the
// first entry is in the library and the second is not.
TEST_F(AnimationTest, SceneFilesNamingUnknownClipsFailToLoad) {
    SceneLoader loader(engine());
    json doc = json::parse(R"({"objects": [{"name": "A", "components": [
        {"type": "Animation", "clips": ["test/slide", "test/nope"]}]}]})");
    try {
        loader.build(doc, "scene.json");
        ADD_FAILURE() << "loaded";
    } catch (const DataError& e) {
        EXPECT_EQ(e.where(), "scene.json:/objects/0/components/0/clips/1");
    }
}

// Takes the engine as the base fixture leaves it, without registerRenderAnimation or
// AnimationLibrary::of, so no library service exists.
class AnimationWithoutLibraryTest : public test::EngineFixture {};

TEST_F(AnimationWithoutLibraryTest, PlaysNothingAndSaysSoOnce) {
    GameObject* o = scene().createObject("Rig");
    auto* a = o->addComponent<Animation>();
    a->clips.push_back({"soldier/walk"});
    LogCapture log;
    EXPECT_FALSE(a->play("walk"));
    EXPECT_FALSE(a->crossFade("walk", 0.2f));
    step();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(log.count("the engine has no animation library"), 1);
    EXPECT_EQ(engine().service<AnimationLibrary>(), nullptr) << "components never make it";
}

/// The committed clips on the rigs they are made for (layout in content/anims/README.md).
class ContentRigTest : public test::EngineFixture {
protected:
    ContentRigTest() { registerRenderAnimation(engine().registry()); }

    // Builds a root with the given parts as direct children, placed in the root's space under the
    // names the clip curves look for. The component belongs to the scene, so the returned
    // reference is good while the object lives.
    Animation& rig(const char* name, std::initializer_list<std::pair<const char*, glm::vec3>> parts,
                   std::initializer_list<const char*> clips) {
        GameObject* root = scene().createDetached(name);
        for (const auto& [part, pos] : parts)
            scene().createDetached(part, &root->transform())->transform().setLocalPosition(pos);
        auto* a = root->addComponent<Animation>();
        for (const char* c : clips)
            a->clips.push_back({c});
        // Set before activation, so no clip starts until the test asks for one.
        a->playAutomatically = false;
        scene().activate(*root);
        return *a;
    }
};

TEST_F(ContentRigTest, SoldierClipsPlayByShortNameAndDeathLaysItDown) {
    Animation& a = rig("Soldier",
                       {{"Body", {0, 1.1f, 0}},
                        {"Head", {0, 1.6f, 0}},
                        {"ArmL", {-0.35f, 1.45f, 0}},
                        {"ArmR", {0.35f, 1.45f, 0}},
                        {"LegL", {-0.15f, 0.9f, 0}},
                        {"LegR", {0.15f, 0.9f, 0}},
                        {"Gun", {0.3f, 1.2f, 0.35f}}},
                       {"soldier/idle", "soldier/walk", "soldier/run", "soldier/fire", "soldier/death"});
    LogCapture log;
    for (const char* clip : {"idle", "walk", "run", "fire"}) {
        EXPECT_TRUE(a.crossFade(clip, 0.1f)) << clip;
        // The second outlasts the 0.1 s fade, so the clip is running at full weight when it is
        // checked.
        stepSeconds(1.0);
        EXPECT_TRUE(a.isPlaying(clip)) << clip << " loops";
    }
    Transform& head = *a.transform().find("Head");
    Transform& body = *a.transform().find("Body");
    EXPECT_GT(head.position().y, 1.4f);
    a.crossFade("death", 0.1f);
    stepSeconds(1.5);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_LT(head.position().y, 0.5f) << "fallen";
    EXPECT_LT(body.position().y, 0.5f);
    EXPECT_LT(std::abs(body.up().y), 0.2f) << "the body lies flat, turned as it fell";
    // The rig stands at the origin, so the head's position with its height removed is the
    // direction in which it fell. A dot product of at least 0.9 keeps the body's up within about
    // 26 degrees of it.
    EXPECT_NEAR(glm::dot(body.up(), glm::normalize(head.position() - glm::vec3(0, head.position().y, 0))), 1.0f, 0.1f)
        << "the head lies where the body's up points";
    // gtest evaluates the streamed message only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(ContentRigTest, AnimalRotorAndPulseClipsPlay) {
    Animation& deer = rig("Deer",
                          {{"Body", {0, 1, 0}},
                           {"Head", {0, 1.5f, 0.8f}},
                           {"LegFL", {-0.2f, 0.8f, 0.6f}},
                           {"LegFR", {0.2f, 0.8f, 0.6f}},
                           {"LegBL", {-0.2f, 0.8f, -0.6f}},
                           {"LegBR", {0.2f, 0.8f, -0.6f}}},
                          {"animal/idle", "animal/walk", "animal/run", "animal/eat"});
    Transform& leg = *deer.transform().find("LegFL");
    Transform& deerHead = *deer.transform().find("Head");
    deer.play("walk");
    stepSeconds(0.3); // a quarter stride
    // Euler angles read back in [0, 360), so a backward swing of 20 degrees shows as 340;
    // deltaAngle measures it as a signed turn from 0.
    EXPECT_GT(std::abs(deltaAngle(0.0f, leg.localEulerAngles().x)), 15.0f);
    deer.play("eat");
    stepSeconds(0.5);
    EXPECT_GT(deerHead.localEulerAngles().x, 45.0f) << "head down";
    for (const char* clip : {"run", "idle"}) {
        EXPECT_TRUE(deer.play(clip));
        step();
    }

    Animation& heli = rig("Heli", {{"Rotor", {0, 2, 0}}}, {"rotor_spin"});
    Transform& rotor = *heli.transform().find("Rotor");
    heli.play("rotor_spin");
    // Three frames stay within the first turn, so the yaw can be compared directly.
    step(3); // 0.05 s of four turns a second: 72 degrees
    EXPECT_NEAR(rotor.localEulerAngles().y, 72.0f, 0.1f);

    // The button has no parts; this clip scales the object that carries the component.
    Animation& button = rig("Button", {}, {"pulse"});
    button.play("pulse");
    stepSeconds(0.5);
    EXPECT_NEAR(button.transform().localScale().x, 1.1f, 1e-3f);
}

} // namespace
} // namespace tw
