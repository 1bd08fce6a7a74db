#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class CharacterController;
class TypeRegistry;
} // namespace tw
class JoyStickcontrolll;
class UPButtonControl;
class DownButtonControl;

/// Drives the player's submarine with the on-screen stick (JoyStickcontrolll); the up and down buttons
/// change its depth on their own. Each frame:
/// - above the 68-unit line the underwater tint (`WaterBlue`) and `Bubbles` are hidden, at or below it
///   shown (left alone while a zoomed view is on);
/// - the larger stick axis sets the speed (max(|x|, |y|) x `speed`); the vertical axis says the way: pushed
///   forward it runs ahead, pulled back astern (and the propeller "Fan" turns backwards), at exactly 0 it
///   only turns;
/// - it turns about its vertical axis by the stick's x in degrees (a frame), and stays level (pitch 0).
/// It moves through its own character controller, so it stops against what it runs into, and lies still
/// while the game is halted (time scale 0, paused, won or lost).
class submarinemovement : public tw::Behaviour {
public:
    tw::ObjectRef moveJoystickObject; // carries JoyStickcontrolll
    tw::ObjectRef UpButtonObject;     // carries UPButtonControl
    tw::ObjectRef DownButtonObject;   // carries DownButtonControl
    tw::ObjectRef WaterBlue;          // underwater tint
    tw::ObjectRef Bubbles;            // bubble effect
    float speed = 5.0f;               // top speed, units per second

    static constexpr float kSurfaceLine = 68.0f; // world height above which the sea's tint is off

    void start() override;
    void update() override;

    float currentSpeed() const { return finalSpeed; }

    static void registerType(tw::TypeRegistry& registry);

private:
    float finalSpeed = 0.0f;
    tw::Ref<tw::CharacterController> character;
    tw::Ref<JoyStickcontrolll> moveJoystick;
    tw::Ref<UPButtonControl> UpMoveButton;
    tw::Ref<DownButtonControl> DownMoveButton;
    bool warned_ = false;
};
