// The controls of a mission in which the player steers and fires missiles: the view and weapon switch,
// the missile spawner on the fire control, the drag aiming of the weapon and the spinning radar.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "controls/FireButtonScript.h"
#include "controls/HarbourSteering.h"
#include "controls/SmoothRotationScript.h"
#include "controls/SmoothRotationScript2.h"
#include "controls/WeaponRotation.h"
#include "controls/ZoomButtonScript.h"
#include "core/Constants.h"
#include "platform/render/sprites/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "support/HudFixture.h"

namespace tw::test {
namespace {

// The switch script gets the cameras, controls and sprites it drives by name, so renaming an
// object here means changing its reference too. The three buttons stand 3 units apart with boxes
// 1.5 wide, so a touch at one centre cannot hit another. The front camera's 60 degrees is the
// value the tests expect back after the zoomed view is left.
constexpr const char* kRig = R"({"objects": [
  {"name": "BackView", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "FrontView", "components": [{"type": "Camera", "fieldOfView": 60},
     {"type": "SmoothRotationScript2", "MissileGun": "FrontView"}]},
  {"name": "GunView", "components": [{"type": "Camera"}, {"type": "SmoothRotationScript", "MissileGun": "GunView"}]},
  {"name": "Steering", "layer": "HUD"}, {"name": "ZoomImage", "layer": "HUD", "active": false},
  {"name": "CrossHairMachineGun", "layer": "HUD"},
  {"name": "FireButton", "tag": "FireButton", "layer": "HUD", "transform": {"position": [6, -3, 5]},
   "components": [{"type": "BoxCollider", "size": [1.5, 1.5, 0.2]}]},
  {"name": "SwitchWeapon", "tag": "SwitchWeapon", "layer": "HUD", "transform": {"position": [6, 0, 5]},
   "components": [{"type": "BoxCollider", "size": [1.5, 1.5, 0.2]}, {"type": "SpriteRenderer"}]},
  {"name": "ZoomButton", "tag": "ZoomButton", "layer": "HUD", "transform": {"position": [6, 3, 5]},
   "components": [{"type": "BoxCollider", "size": [1.5, 1.5, 0.2]}]},
  {"name": "Switch", "components": [{"type": "ZoomButtonScript", "JoyStick": "Steering", "HUDCamera": "HUDCamera",
     "ZoomImage": "ZoomImage", "FrontViewCamra": "FrontView", "BackViewCamra": "BackView",
     "MachineGunCamera": "GunView", "FireButton": "FireButton", "SwitchWeapon": "SwitchWeapon",
     "CrossHairMachineGun": "CrossHairMachineGun", "SwitchWeaponGun": "hud_aim_button",
     "SwitchWeaponMissile": "hud_fire_button"}]}
]})";

// Runs the view and weapon switch on the rig and reads the outcome from the scene: active flags,
// enabled cameras and scripts, and the switch button's sprite.
class MissileControlsTest : public HudFixture {
protected:
    // Touch input is chosen before the scene exists, so its scripts read fingers from their first
    // frame. The step lets the switch script put the rig into the steering view, which the tests
    // take as their start.
    void SetUp() override {
        engine().input().setTouchPlatform(true);
        build(kRig);
        step();
    }
    bool shown(const std::string& name) { return object(name).activeSelf(); }
    bool on(const std::string& camera) { return object(camera).getComponent<Camera>()->enabled(); }
    // Tells whether dragging turns the given camera, by the enabled flag of its rotation script.
    // Pass only FrontView or GunView: each carries a different script type, and BackView has none
    // to look up.
    bool aiming(const std::string& camera) {
        return dynamic_cast<Behaviour*>(object(camera).getComponent(camera == "FrontView" ? "SmoothRotationScript2"
                                                                                          : "SmoothRotationScript"))
            ->enabled();
    }
    std::string switchLook() { return object("SwitchWeapon").getComponent<SpriteRenderer>()->sprite.name; }
    // One complete tap. The finger is lifted again so that the next tap can start as a new touch,
    // since the switches react to a touch's beginning.
    void touch(const std::string& control) {
        fingerDown(1, screenOf(control));
        fingerUp(1, screenOf(control));
    }
};

// The cases form one walk through the views: each press starts from the state the previous one
// left, so reordering or removing a row changes what the later rows should expect.
TEST_F(MissileControlsTest, TheViewAndWeaponSwitchesSetCamerasAimingAndFlags) {
    struct State {
        bool zoom, gun;          // Constants::isGameZoom, isMachineGunSelected
        // May name several cameras separated by spaces. The check searches for each name as a
        // substring, so no camera name may be contained in another.
        const char* camera;      // the view cameras on
        const char* aim;         // the drag rotation on, or nullptr
        // `fire` stands for both the fire button and the weapon switch, which appear and vanish
        // together.
        bool steering, fire, overlay, crosshair;
        const char* look;
    };
    const State steeringView{false, false, "BackView", nullptr, true, false, false, false, "hud_aim_button"};
    // In the front view the button's sprite shows the weapon the next press brings: the aim sprite
    // while the missile is active, the fire sprite while the gun is.
    const State missileView{true, false, "FrontView", "FrontView", false, true, true, false, "hud_aim_button"};
    const State gunView{true, true, "GunView", "GunView", false, true, false, true, "hud_fire_button"};
    // Leaving the front view does not touch the gun camera: the scene draws the back view over it.
    State steeringAfterGun = steeringView;
    // Only the camera list differs from the plain steering view; the weapon flag and the button's
    // sprite must still have gone back to their starting values.
    steeringAfterGun.camera = "BackView GunView";
    struct Case {
        const char* press; // nullptr: the state right after start
        State want;
    } cases[] = {{nullptr, steeringView},        {"ZoomButton", missileView}, {"SwitchWeapon", gunView},
                 {"SwitchWeapon", missileView},  {"SwitchWeapon", gunView},   {"ZoomButton", steeringAfterGun}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press ? c.press : "start");
        if (c.press)
            touch(c.press);
        const State& w = c.want;
        EXPECT_EQ(Constants::isGameZoom, w.zoom);
        EXPECT_EQ(Constants::isMachineGunSelected, w.gun);
        for (const char* camera : {"BackView", "FrontView", "GunView"})
            EXPECT_EQ(on(camera), std::string(w.camera).find(camera) != std::string::npos) << camera << " camera";
        // The null test comes first because a std::string must not be compared with a null
        // pointer; with no aim named, both scripts are expected off.
        for (const char* camera : {"FrontView", "GunView"})
            EXPECT_EQ(aiming(camera), w.aim && std::string(camera) == w.aim) << camera;
        EXPECT_EQ(shown("Steering"), w.steering);
        EXPECT_EQ(shown("FireButton"), w.fire);
        EXPECT_EQ(shown("SwitchWeapon"), w.fire);
        EXPECT_EQ(shown("ZoomImage"), w.overlay);
        EXPECT_EQ(shown("CrossHairMachineGun"), w.crosshair);
        EXPECT_EQ(switchLook(), w.look);
    }
    // The walk ended in the steering view, so the narrowing to 10 degrees that the front view
    // applies must have been undone.
    EXPECT_EQ(object("FrontView").getComponent<Camera>()->fieldOfView, 60.0f);
    // Left with the gun active, the switch flag stays set: the next switch in the front view is the missile.
    EXPECT_TRUE(Constants::isCameraSwitch);
    touch("ZoomButton");
    EXPECT_EQ(object("FrontView").getComponent<Camera>()->fieldOfView, 10.0f);
    // With the flag still set from the earlier gun view, this press selects the missile that is
    // already showing, so the front camera stays on and the gun stays unselected.
    touch("SwitchWeapon");
    EXPECT_FALSE(Constants::isMachineGunSelected);
    EXPECT_TRUE(on("FrontView"));
}

TEST_F(MissileControlsTest, AZoomTouchCountsInItsFirstFrameOnlyAndTwoTogetherCancel) {
    fingerDown(1, screenOf("ZoomButton"));
    // With the frame run by the touch itself this makes six frames. Toggling on each would end on
    // the steering view again, so the flag can only be true if the held finger counted once.
    step(5); // held
    EXPECT_TRUE(Constants::isGameZoom);
    fingerUp(1, screenOf("ZoomButton"));

    // Both touches are queued before a single step so that they begin in the same frame;
    // `fingerDown` would give each its own. Zoom goes from true to false and back to true.
    engine().input().fingerEvent(1, TouchPhase::Began, screenOf("ZoomButton"));
    engine().input().fingerEvent(2, TouchPhase::Began, screenOf("ZoomButton"));
    step();
    EXPECT_TRUE(Constants::isGameZoom) << "toggled twice in one frame";
}

// The first pass runs help over the front view, the second over the steering view, where nothing
// restores the steering control once help closes.
TEST_F(MissileControlsTest, HelpHidesTheControlsAndOnlyTheFrontViewBringsThemBack) {
    for (bool zoomed : {true, false}) {
        SCOPED_TRACE(zoomed ? "front view" : "steering view");
        // The flag is compared first because a tap toggles: pressing without need would leave the
        // view this pass is meant to test.
        if (Constants::isGameZoom != zoomed)
            touch("ZoomButton");
        Constants::ishelpon = true;
        step(2);
        for (const char* hidden : {"Steering", "FireButton", "SwitchWeapon"})
            EXPECT_FALSE(shown(hidden)) << hidden;
        Constants::ishelpon = false;
        step();
        EXPECT_EQ(shown("FireButton"), zoomed);
        EXPECT_EQ(shown("SwitchWeapon"), zoomed);
        EXPECT_FALSE(shown("Steering")) << "the steering control comes back when the front view is left";
    }
    // Two taps enter the front view and leave it again; the leaving is what shows the steering
    // control.
    touch("ZoomButton");
    touch("ZoomButton");
    EXPECT_TRUE(shown("Steering"));
}

// A launcher away from the origin and turned by 90 degrees, so that a launch offset applied along
// the world's axes, or from the origin, would give a different position.
class FireButtonScriptTest : public HudFixture {
protected:
    void SetUp() override {
        engine().input().setTouchPlatform(true);
        build(R"({"objects": [
          {"name": "Launcher", "transform": {"position": [100, 0, 0], "rotation": [0, 90, 0]},
           "components": [{"type": "SphereCollider", "radius": 1}]},
          {"name": "Rocket", "transform": {"position": [0, -500, 0]}, "components": [{"type": "SphereCollider"}]},
          {"name": "FireButton", "tag": "FireButton", "layer": "HUD", "transform": {"position": [6, -3, 5]},
           "components": [{"type": "BoxCollider", "size": [1.5, 1.5, 0.2]},
             {"type": "FireButtonScript", "HUDCamera": "HUDCamera", "missile": "Rocket", "PlayerObject": "Launcher"}]}
        ]})");
        fire = object("FireButton").getComponent<FireButtonScript>();
    }
    /// Rockets launched (the template "Rocket" itself not counted).
    int rockets() {
        // Launched rockets are recognised as root objects bearing exactly the template's name. The
        // template is itself such a root, hence the one subtracted.
        int n = 0;
        for (GameObject* root : scene().roots())
            n += root->name() == "Rocket";
        return n - 1;
    }
    FireButtonScript* fire = nullptr;
};

TEST_F(FireButtonScriptTest, AHeldFingerLaunchesAtOnceThenOncePerIntervalFromTheVehicle) {
    fingerDown(1, screenOf("FireButton"));
    EXPECT_EQ(rockets(), 1) << "the first frame of the touch";
    GameObject* first = fire->lastLaunched();
    ASSERT_NE(first, nullptr);
    // (0, -4, 10) of the vehicle turned 90 degrees: 10 units along +x from it, 4 below.
    EXPECT_NEAR(first->transform().position().x, 110.0f, 1e-3f);
    EXPECT_NEAR(first->transform().position().y, -4.0f, 1e-3f);
    EXPECT_NEAR(first->transform().position().z, 0.0f, 1e-3f);
    // Launches fall at 0, 0.5, 1.0 and 1.5 s, which makes four. Stopping at 1.75 s, midway to the
    // next, keeps frame rounding from changing the count.
    stepSeconds(1.75); // still held
    EXPECT_EQ(rockets(), 4) << "one per 0.5 s, not one per frame";
    fingerUp(1, screenOf("FireButton"));
    // Long enough for two more launches if the lifted finger still counted.
    stepSeconds(1.0);
    EXPECT_EQ(rockets(), 4);

    engine().time().setTimeScale(0.0f); // halted: nothing leaves
    fingerDown(1, screenOf("FireButton"));
    step(3);
    EXPECT_EQ(rockets(), 4);
}

// A boat at the origin, steered by a knob that is a child of the pad, so deactivating the pad
// takes the stick away with it. The stick's radius is 1, which lets offsets in radii be added
// directly to HUD positions.
class HarbourSteeringTest : public HudFixture {
protected:
    void SetUp() override {
        engine().input().setTouchPlatform(true);
        build(R"({"objects": [
          {"name": "Boat"},
          {"name": "Pad", "layer": "HUD", "transform": {"position": [-6, -3, 5]}, "children": [
            {"name": "Knob", "tag": "JoyTouch", "layer": "HUD", "components": [{"type": "SphereCollider", "radius": 0.5},
              {"type": "JoyStickcontrolll", "cameraObject": "HUDCamera", "radius": 1.0}]}]},
          {"name": "Helm", "components": [{"type": "HarbourSteering", "Boat": "Boat", "Stick": "Pad/Knob", "leash": 60}]}
        ]})");
        helm = object("Helm").getComponent<HarbourSteering>();
        Constants::startbuttonpressed = true;
        step();
    }
    Transform& boat() { return object("Boat").transform(); }
    /// A point of the stick's circle, `offset` in radii from its centre.
    glm::vec2 onPad(glm::vec2 offset) { return screenOf(glm::vec3(-6.0f + offset.x, -3.0f + offset.y, 5.0f)); }
    /// A finger put on the knob and pushed to `offset`.
    void push(int finger, glm::vec2 offset) {
        // The touch has to begin on the knob to take hold of it, so the knob must be at rest in
        // the pad's centre, with the earlier finger lifted, before this is called.
        fingerDown(finger, onPad({0.0f, 0.0f}));
        fingerMove(finger, onPad(offset));
    }
    HarbourSteering* helm = nullptr;
};

TEST_F(HarbourSteeringTest, TheStickDrivesAndTurnsTheBoatWhichStopsWhenItSpringsBack) {
    // The offset is 1.118 long and is pulled back to the rim at about (0.447, 0.894), which is why
    // the limits below are 0.4 and 0.85 rather than 0.5 and 1.
    push(1, {0.5f, 1.0f}); // beyond the rim: full ahead, some starboard rudder
    stepSeconds(3.0);
    EXPECT_GT(helm->helm().y, 0.85f);
    EXPECT_GT(helm->helm().x, 0.4f);
    EXPECT_NEAR(helm->speed(), 12.0f, 0.2f) << "4 m/s/s for 3 s";
    EXPECT_GT(boat().position().z, 10.0f);
    EXPECT_GT(boat().position().x, 0.5f) << "it turned to starboard";
    fingerUp(1, onPad({0.5f, 1.0f}));
    stepSeconds(3.5);
    // Exactly zero: the boat has to come to a full stop within the 3.5 s, not merely creep ever
    // slower.
    EXPECT_EQ(helm->speed(), 0.0f);

    // A halted game moves nothing, however the stick stands.
    push(2, {0.0f, 1.0f});
    Constants::isGamePaused = true;
    const float before = helm->speed();
    const glm::vec3 at = boat().position();
    stepSeconds(0.5);
    EXPECT_EQ(helm->speed(), before);
    EXPECT_EQ(boat().position(), at);
    Constants::isGamePaused = false;

    // Hidden (the front view) while held, the stick gives no throttle; lifted meanwhile, it comes back at
    // rest and the boat stays stopped.
    stepSeconds(1.0);
    // Makes sure the boat is under way, as the zero speed expected at the end would otherwise
    // prove nothing.
    ASSERT_GT(helm->speed(), 1.0f);
    object("Pad").setActive(false);
    fingerUp(2, onPad({0.0f, 1.0f}));
    stepSeconds(1.0);
    object("Pad").setActive(true);
    stepSeconds(1.0);
    EXPECT_EQ(helm->helm(), glm::vec2(0.0f));
    EXPECT_EQ(helm->speed(), 0.0f);

    // Held ahead for long, it stops at the end of its leash and no farther.
    push(3, {0.0f, 1.0f});
    // Holding just the 12 m/s reached after 3 s, it would cover about 18 + 108 = 126 units, well
    // past the leash of 60. The lower bound below shows that it really got near the end.
    stepSeconds(12.0);
    const glm::vec3 p = boat().position();
    EXPECT_LE(glm::length(glm::vec2(p.x, p.z)), 60.5f);
    EXPECT_GT(glm::length(glm::vec2(p.x, p.z)), 50.0f);
}

// Two objects, each turned by its own rotation script, so one drag drives both and their
// directions can be compared.
class SmoothRotationTest : public HudFixture {
protected:
    void SetUp() override {
        engine().input().setTouchPlatform(true);
        build(R"({"objects": [{"name": "Gun1", "components": [{"type": "SmoothRotationScript", "MissileGun": "Gun1"}]},
                              {"name": "Gun2", "components": [{"type": "SmoothRotationScript2", "MissileGun": "Gun2"}]}]})");
    }
    glm::vec3 angles(const char* gun) { return object(gun).transform().localEulerAngles(); }
    // Maps angles above 180 to negative ones, so 330 reads as -30 and can be compared with a
    // signed limit.
    static float signedAngle(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }
    /// Finger 1 down at `from`, moved by `delta` per frame for `frames` frames (not lifted).
    void drag(glm::vec2 from, glm::vec2 delta, int frames) {
        // The finger stays down because the smoothing runs only while a touch exists; a caller
        // that wants it ended lifts finger 1 itself.
        fingerDown(1, from);
        for (int i = 1; i <= frames; ++i)
            fingerMove(1, from + delta * float(i));
    }
};

TEST_F(SmoothRotationTest, DraggingTurnsTheWeaponWithDampedFollowAndPitchLimits) {
    // Yaw moves 0.18 degrees per pixel, so 300 px give 54. The same distance upward would pass the
    // pitch limit, which holds it at 30 degrees.
    drag({640, 360}, {-10, 10}, 30); // 300 px left and up: yaw target +54, pitch target clamped to -30
    auto& s1 = *object("Gun1").getComponent<SmoothRotationScript>();
    EXPECT_FLOAT_EQ(s1.rotx, 54.0f);
    EXPECT_FLOAT_EQ(s1.pitchTarget(), -30.0f);
    for (int i = 0; i < 120; ++i) // held still: the smoothing closes in
        step();
    EXPECT_NEAR(signedAngle(angles("Gun1").y), -54.0f, 0.1f);
    EXPECT_NEAR(signedAngle(angles("Gun1").x), -30.0f, 0.1f);
    EXPECT_NEAR(signedAngle(angles("Gun2").x), 30.0f, 0.1f) << "the second script pitches the other way";
    EXPECT_NEAR(signedAngle(angles("Gun2").y), -54.0f, 0.1f);
}

TEST_F(SmoothRotationTest, TheLeftQuarterIsIgnoredAndLiftingEveryFingerFreezesTheWeapon) {
    auto& s1 = *object("Gun1").getComponent<SmoothRotationScript>();
    drag({300, 360}, {-10, 0}, 10); // x below 320 of 1280
    EXPECT_FLOAT_EQ(s1.rotx, 0.0f);
    fingerUp(1, {200, 360});

    drag({900, 360}, {-20, 0}, 5); // a fast swing: yaw target 18
    const float mid = s1.smoothedYaw();
    // The yaw has to be caught between start and target; had it already arrived, standing still
    // after the release would show nothing.
    ASSERT_GT(mid, 0.0f);
    ASSERT_LT(mid, 18.0f);
    fingerUp(1, {800, 360});
    // Read after the lift, whose own frame may still move the yaw, so that only the frames without
    // a touch are compared.
    const float atRelease = s1.smoothedYaw();
    step(30);
    EXPECT_FLOAT_EQ(s1.smoothedYaw(), atRelease) << "no touch: the smoothing stands still";

    // Paused: touches change nothing.
    Constants::isGamePaused = true;
    drag({900, 360}, {-20, 0}, 5);
    // The same drag as before would have raised the target from 18 to 36.
    EXPECT_FLOAT_EQ(s1.rotx, 18.0f);
}

// The radar turns about the world's vertical even when its mount is tilted: its heading keeps its pitch.
TEST_F(SmoothRotationTest, TheSpinningRadarTurnsOneDegreeAFrameAboutTheWorldsVertical) {
    build(R"({"objects": [{"name": "Mount", "transform": {"rotation": [0, 0, 20]}, "children": [
                            {"name": "Radar", "transform": {"rotation": [-30, 0, 0]},
                             "components": [{"type": "WeaponRotation"}]}]}]})");
    // The mount leans 20 degrees and the radar is pitched 30, so turning about either one's own up
    // axis would make the height of the forward vector vary.
    const glm::vec3 before = object("Radar").transform().forward();
    step(90);
    const glm::vec3 after = object("Radar").transform().forward();
    EXPECT_NEAR(after.y, before.y, 1e-4f) << "no tilt gained or lost";
    // Flattened to the ground plane and made unit length, the headings' dot product is the cosine
    // of the turn: 0 for 90 degrees.
    const glm::vec2 flatBefore = glm::normalize(glm::vec2(before.x, before.z));
    const glm::vec2 flatAfter = glm::normalize(glm::vec2(after.x, after.z));
    EXPECT_NEAR(glm::dot(flatBefore, flatAfter), 0.0f, 1e-3f) << "a quarter turn in 90 frames";
}

// `v` is passed by reference and carries the velocity from one call to the next, so the same
// variable must serve the whole motion. The 600 steps make 10 s, over thirty times the smoothing
// time of 0.3 s.
TEST(SmoothDampTest, ClosesOnTheTargetWithoutOvershoot) {
    float v = 0.0f, x = 0.0f;
    for (int i = 0; i < 600; ++i) {
        x = SmoothRotationScript::smoothDamp(x, 10.0f, v, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    // Cleared so that the next check starts from rest and not with the speed left by the loop. An
    // even approach over 0.3 s would cover about 0.56 in this one step.
    v = 0.0f;
    EXPECT_LT(SmoothRotationScript::smoothDamp(0.0f, 10.0f, v, 0.3f, 1.0f / 60.0f), 0.1f)
        << "the first step barely moves: the follow is damped";
}

} // namespace
} // namespace tw::test
