/*
 * Tests how the player switches between the boat view and a gun view, zooms the sniper scope,
 * pinches to zoom and sees the fire control. The aim control changes cameras, rigs and HUD objects
 * together, while the scope control sets a target field of view that the camera approaches frame
 * by frame. Both report through shared flags in Constants, which other scripts read, so the tests
 * check flags and scene objects side by side. Leaving the sniper view must also undo the zoom,
 * which ties the two controls together. Input is fed as presses or finger moves, and its effect is
 * read after stepping frames.
 */
#include <gtest/gtest.h>

#include "controls/AimButtonScript.h"
#include "controls/MouseLooking.h"
#include "controls/SniperZoomButtonScript.h"
#include "core/Constants.h"
#include "platform/core/MathUtil.h"
#include "platform/render/sprites/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "support/HudFixture.h"

namespace tw::test {
namespace {

// The aim and scope controls of a boat mission with their cameras and rigs.
constexpr const char* kRig = R"({"objects": [
  {"name": "BackView", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "PlayerSniper", "components": [{"type": "MouseLooking"}],
   "children": [{"name": "SniperPlayer",
                 "children": [{"name": "SniperCamera", "tag": "MainCamera",
                               "components": [{"type": "Camera", "enabled": false}]}]}]},
  {"name": "MachineGunPlayer", "children": [{"name": "MachineGunCamera", "tag": "MainCamera",
                                             "components": [{"type": "Camera"}]}]},
  {"name": "PoliceSwatSoldier"}, {"name": "PoliceSwatSoldierMachineGunBoat"},
  {"name": "FireButton", "layer": "HUD"}, {"name": "AimImage", "layer": "HUD"},
  {"name": "ZoomViewImage", "layer": "HUD"}, {"name": "ReverseButton", "layer": "HUD"},
  {"name": "CrossHairSmall", "layer": "HUD"}, {"name": "CrossHairLarge", "layer": "HUD", "active": false},
  {"name": "SniperZoomButton", "tag": "SniperZoomButton", "layer": "HUD", "active": false,
   "transform": {"position": [6, 0, 5]}, "components": [{"type": "BoxCollider", "size": [1.5, 1.5, 0.2]}]},
  {"name": "SniperScope", "components": [{"type": "SniperZoomButtonScript", "HudCamera": "HUDCamera",
     "SniperCamera": "PlayerSniper/SniperPlayer/SniperCamera", "CrossHairSmall": "CrossHairSmall",
     "CrossHairLarge": "CrossHairLarge"}]},
  {"name": "AimButton", "layer": "HUD", "transform": {"position": [6, 3, 5]},
   "components": [{"type": "SpriteRenderer", "sprite": "hud_aim_button"},
     {"type": "AimButtonScript", "BackViewCamra": "BackView",
      "MachineGunCamera": "MachineGunPlayer/MachineGunCamera", "SniperCamera": "PlayerSniper/SniperPlayer/SniperCamera",
      "FireButton": "FireButton", "AimImage": "AimImage", "SniperPlayer": "PlayerSniper/SniperPlayer",
      "MachineGunPlayer": "MachineGunPlayer", "PoliceSwatSoldier": "PoliceSwatSoldier",
      "PoliceSwatSoldierMachineGunBoat": "PoliceSwatSoldierMachineGunBoat", "SniperZoomButton": "SniperZoomButton",
      "ZoomViewImage": "ZoomViewImage", "ZoomButton": "SniperScope", "ReverseButton": "ReverseButton",
      "Gun": "hud_aim_button", "Boat": "hud_reverse_button"}]}
]})";

// Builds the rig on demand instead of in SetUp, because a test may need to set flags or choose the
// weapon first. Each test calls load before it touches aim or scope.
class AimAndZoomTest : public HudFixture {
protected:
    // The weapon is stored before the scene is built, so the scripts find it when they start. In
    // these tests 1 leads to the sniper view and 0 to the machine gun.
    void load(int weapon) {
        engine().prefs().setInt("current_weapon", weapon);
        build(kRig);
        step();
        aim = object("AimButton").getComponent<AimButtonScript>();
        scope = object("SniperScope").getComponent<SniperZoomButtonScript>();
    }
    // Reads the object's own switch, so an object under a hidden parent still counts as shown.
    bool shown(const std::string& name) { return object(name).activeSelf(); }
    // Looks at the camera component and not at its object, since views are switched by enabling
    // and disabling cameras.
    bool on(const std::string& camera) { return object(camera).getComponent<Camera>()->enabled(); }
    Camera& sniperCamera() { return *object("SniperCamera").getComponent<Camera>(); }
    std::string controlSprite() { return object("AimButton").getComponent<SpriteRenderer>()->sprite.name; }
    MouseLooking& look() { return *object("PlayerSniper").getComponent<MouseLooking>(); }

    // Both stay null until load has run.
    AimButtonScript* aim = nullptr;
    SniperZoomButtonScript* scope = nullptr;
};

TEST_F(AimAndZoomTest, CreationShowsTheBoatView) {
    // Stands for a flag left over from an earlier mission, which creating the aim control must
    // clear.
    Constants::isMachineGun = true;
    load(1);
    EXPECT_FALSE(Constants::isMachineGun);
    // The rig enables both the boat camera and the machine-gun camera, so the control has to
    // switch the second one off itself.
    EXPECT_TRUE(on("BackView"));
    EXPECT_FALSE(on("MachineGunCamera"));
    for (const char* hidden :
         {"ZoomViewImage", "FireButton", "SniperPlayer", "MachineGunPlayer", "AimImage", "ReverseButton"})
        EXPECT_FALSE(shown(hidden)) << hidden;
}

TEST_F(AimAndZoomTest, SniperAimTogglesTheViewAndLeavingResetsTheScope) {
    load(1);
    // The first press enters the sniper view. The same control later leads back, which is why its
    // sprite changes to the reverse picture.
    aim->ZoomButtonClcik();
    EXPECT_TRUE(Constants::isSniperGun);
    EXPECT_FALSE(on("BackView"));
    EXPECT_TRUE(on("SniperCamera"));
    for (const char* s : {"SniperZoomButton", "SniperPlayer", "AimImage", "FireButton"})
        EXPECT_TRUE(shown(s)) << s;
    EXPECT_FALSE(shown("PoliceSwatSoldier"));
    EXPECT_EQ(controlSprite(), "hud_reverse_button");
    EXPECT_FALSE(Constants::isMachineGun);

    tap("SniperZoomButton"); // zoom in
    ASSERT_TRUE(Constants::isGameZoom);
    // One second at 60 frames closes a twelfth of the gap per frame: the 50 degrees between 60 and
    // 10 shrink to about 0.3, so the view ends near 10.3 and passes the check below 11.
    stepSeconds(1.0);
    ASSERT_LT(sniperCamera().fieldOfView, 11.0f);

    aim->ZoomButtonClcik(); // back to the boat: the scope is reset at once
    EXPECT_FALSE(Constants::isSniperGun);
    EXPECT_FALSE(Constants::isGameZoom);
    // No frame is stepped after the click, so exactly 60 proves that the camera is set directly.
    // Had it been left to glide, the next sniper view would open partly zoomed.
    EXPECT_EQ(sniperCamera().fieldOfView, 60.0f);
    EXPECT_EQ(scope->zoom, 60);
    EXPECT_FALSE(scope->isZoomed);
    EXPECT_TRUE(on("BackView"));
    EXPECT_FALSE(on("SniperCamera"));
    for (const char* s : {"SniperZoomButton", "SniperPlayer", "AimImage", "FireButton", "ZoomViewImage"})
        EXPECT_FALSE(shown(s)) << s;
    EXPECT_TRUE(shown("PoliceSwatSoldier"));
    EXPECT_EQ(controlSprite(), "hud_aim_button");
}

TEST_F(AimAndZoomTest, MachineGunAimTogglesTheGunRig) {
    // Weapon 0 takes the other branch, with its own camera, rig and boat soldier.
    load(0);
    aim->ZoomButtonClcik();
    EXPECT_TRUE(Constants::isMachineGun);
    EXPECT_FALSE(Constants::isSniperGun);
    EXPECT_TRUE(on("MachineGunCamera"));
    EXPECT_FALSE(on("BackView"));
    EXPECT_TRUE(shown("MachineGunPlayer"));
    EXPECT_TRUE(shown("FireButton"));
    EXPECT_TRUE(shown("AimImage"));
    EXPECT_FALSE(shown("PoliceSwatSoldierMachineGunBoat"));
    EXPECT_FALSE(shown("SniperZoomButton")) << "no scope on the machine-gun boat";
    // The second press must restore everything the first one changed, including the soldier who
    // was hidden while the player held the gun.
    aim->ZoomButtonClcik();
    EXPECT_FALSE(Constants::isMachineGun);
    EXPECT_TRUE(on("BackView"));
    EXPECT_FALSE(shown("MachineGunPlayer"));
    EXPECT_FALSE(shown("FireButton"));
    EXPECT_TRUE(shown("PoliceSwatSoldierMachineGunBoat"));
}

TEST_F(AimAndZoomTest, FireControlStaysHiddenDuringHelpOrAfterALoss) {
    load(1);
    aim->ZoomButtonClcik();
    // Each flag is tested alone and cleared before the next pass, so neither can hide a failure of
    // the other.
    for (bool* flag : {&Constants::ishelpon, &Constants::isGameOver}) {
        // Switched on by hand, so the step has something to hide. A control that was merely never
        // shown would pass otherwise.
        object("FireButton").setActive(true);
        *flag = true;
        step();
        EXPECT_FALSE(shown("FireButton"));
        *flag = false;
        // With the flag cleared the control must survive a step, which shows that the hiding
        // depends on the flag and not on the sniper view.
        object("FireButton").setActive(true);
        step();
        EXPECT_TRUE(shown("FireButton"));
    }
}

TEST_F(AimAndZoomTest, ScopeTogglesOnAPressOfItsControlAndTheFieldOfViewGlides) {
    load(1);
    aim->ZoomButtonClcik();
    // Set to false first, so the true seen after the press can only come from the scope.
    look().Noise = false;
    // The checks run while the button is still held, so the toggle must happen on the press and
    // not on the release.
    mouseDown(screenOf("SniperZoomButton"));
    EXPECT_TRUE(scope->isZoomed);
    EXPECT_TRUE(Constants::isGameZoom);
    EXPECT_EQ(scope->zoom, 10);
    EXPECT_EQ(look().sensitivityX, 2.5f);
    EXPECT_EQ(look().sensitivityY, 2.5f);
    EXPECT_TRUE(look().Noise);
    EXPECT_TRUE(shown("CrossHairLarge"));
    EXPECT_FALSE(shown("CrossHairSmall"));
    // One frame closes 1/60 x 5 of the distance to 10.
    const float before = sniperCamera().fieldOfView;
    step();
    // For example, from 60 one frame would move 50 / 12, about 4.17 degrees, to 55.83. The sum
    // starts from the measured value because the press itself may already have moved the camera.
    EXPECT_NEAR(sniperCamera().fieldOfView, before + (10.0f - before) * (5.0f / 60.0f), 1e-4f);
    step(3); // holding the button does not toggle again
    EXPECT_TRUE(scope->isZoomed);
    mouseUp(screenOf("SniperZoomButton"));

    mouseDown(screenOf(glm::vec3(0, 0, 5))); // a press elsewhere does nothing
    mouseUp(screenOf(glm::vec3(0, 0, 5)));
    EXPECT_TRUE(scope->isZoomed);

    // The second tap must undo every effect of the first: target, sensitivity, noise and
    // cross-hairs.
    tap("SniperZoomButton");
    EXPECT_FALSE(scope->isZoomed);
    EXPECT_FALSE(Constants::isGameZoom);
    EXPECT_EQ(scope->zoom, 60);
    EXPECT_EQ(look().sensitivityX, 20.0f);
    EXPECT_FALSE(look().Noise);
    EXPECT_FALSE(shown("CrossHairLarge"));
    EXPECT_TRUE(shown("CrossHairSmall"));
    // After two seconds less than a hundredth of a degree of the 50 remains, well inside the
    // tolerance of 0.1.
    stepSeconds(2.0);
    EXPECT_NEAR(sniperCamera().fieldOfView, 60.0f, 0.1f);
}

class PinchZoomTest : public HudFixture {};

TEST_F(PinchZoomTest, OneDegreePerFrameOfATwoFingerPinchWithBothFingersFast) {
    build(R"({"objects": [{"name": "Main", "tag": "MainCamera", "components": [{"type": "Camera"}]},
                          {"name": "Pinch", "components": [{"type": "PinchZoomScript"}]}]})");
    Camera& camera = *object("Main").getComponent<Camera>();
    // The steps are signed pixels: the left finger moving by a negative amount and the right by a
    // positive one spreads them apart.
    struct Case {
        const char* what;
        float startFov;
        float step0, step1; // x movement per frame of finger 0 (left) and finger 1 (right)
        float wantFov;      // after 5 frames of movement
    };
    // Five frames at one degree turn 60 into 55 or 65. From 68 two frames reach 70 and the other
    // three must add nothing, and 47 falls to 45 in the same way. A finger moving 0.02 pixels per
    // frame is too slow, so the fast one alone has no effect.
    const Case cases[] = {
        {"spreading narrows", 60.0f, -4.0f, 4.0f, 55.0f},
        {"pinching widens", 60.0f, 4.0f, -4.0f, 65.0f},
        {"pinching stops just above 70", 68.0f, 4.0f, -4.0f, 70.0f},
        {"spreading stops just below 45", 47.0f, -4.0f, 4.0f, 45.0f},
        {"one slow finger changes nothing", 60.0f, -0.02f, 4.0f, 60.0f},
    };
    for (const Case& c : cases) {
        camera.fieldOfView = c.startFov;
        glm::vec2 a(400, 300), b(800, 300);
        fingerDown(1, a);
        fingerDown(2, b);
        for (int i = 0; i < 5; ++i) {
            a.x += c.step0;
            b.x += c.step1;
            // Both moves are queued ahead of a single step, so one frame sees both fingers moving.
            // Stepping between them would leave one finger at rest in each frame.
            engine().input().fingerEvent(1, TouchPhase::Moved, a);
            engine().input().fingerEvent(2, TouchPhase::Moved, b);
            step();
        }
        EXPECT_NEAR(camera.fieldOfView, c.wantFov, 1e-4f) << c.what;
        // Lifts both fingers so that the next case starts without touches.
        fingerUp(1, a);
        fingerUp(2, b);
        step();
    }
    // Three fingers: no zoom.
    camera.fieldOfView = 60.0f;
    fingerDown(1, {400, 300});
    fingerDown(2, {800, 300});
    fingerDown(3, {600, 500});
    // Each finger moves 10 pixels, more than the 4 that zoom above, so only the third finger can
    // be what prevents it.
    engine().input().fingerEvent(1, TouchPhase::Moved, {390, 300});
    engine().input().fingerEvent(2, TouchPhase::Moved, {810, 300});
    step();
    EXPECT_EQ(camera.fieldOfView, 60.0f);
}

class FireControlDecorationTest : public HudFixture {};

TEST_F(FireControlDecorationTest, SpinnersTurnPerFrameAndTheFireControlStartsHidden) {
    build(R"({"objects": [{"name": "FireButton", "layer": "HUD"},
                          {"name": "Ring1", "components": [{"type": "FireButtonRotationScript1"}]},
                          {"name": "Ring2", "components": [{"type": "FireButtonRotationScript2"}]},
                          {"name": "Controls", "components": [{"type": "EnableCONTROLS", "FireButton": "FireButton"}]}]})");
    // Ten short and ten long frames at 1.5 degrees each give 30 in total. A turn based on time
    // would differ, because the long frames last three times as long.
    step(10, 1.0 / 60.0);
    step(10, 1.0 / 20.0); // per frame, not per second
    EXPECT_FALSE(object("FireButton").activeSelf());
    // Angles are read back in the range from 0 to 360, so a turn of minus 30 appears as 330.
    EXPECT_NEAR(quatToEuler(object("Ring1").transform().localRotation()).z, 360.0f - 30.0f, 1e-3f);
    EXPECT_NEAR(quatToEuler(object("Ring2").transform().localRotation()).z, 30.0f, 1e-3f);
}

} // namespace
} // namespace tw::test
