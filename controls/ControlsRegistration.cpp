/*
 * Gathers the component types of the controls into one type registry. registerControls hands the
 * registry it receives to each type's own static registerType, which, as in DialogButton, adds the
 * type under a string name together with its fields and messages. Nothing is stored here, so the
 * knowledge of what a type exposes stays with that type. A new control needs both its header and
 * its call added here.
 */
#include "controls/ControlsRegistration.h"

#include "controls/AimButtonScript.h"
#include "controls/Button.h"
#include "controls/DialogButton.h"
#include "controls/DownButtonControl.h"
#include "controls/EnableCONTROLS.h"
#include "controls/FireButtonRotationScript1.h"
#include "controls/FireButtonRotationScript2.h"
#include "controls/FireButtonScript.h"
#include "controls/HarbourSteering.h"
#include "controls/HealthGauge.h"
#include "controls/JoyStick.h"
#include "controls/JoyStickCharacter.h"
#include "controls/JoyStickcontrolll.h"
#include "controls/MouseLooking.h"
#include "controls/MultiresolutionObject.h"
#include "controls/PinchZoomScript.h"
#include "controls/Rotation.h"
#include "controls/Scroller.h"
#include "controls/SmoothRotationScript.h"
#include "controls/SmoothRotationScript2.h"
#include "controls/SniperZoomButtonScript.h"
#include "controls/UPButtonControl.h"
#include "controls/WeaponRotation.h"
#include "controls/ZoomButtonScript.h"

void registerControls(tw::TypeRegistry& registry) {
    MultiresolutionObject::registerType(registry);
    HealthGauge::registerType(registry);
    DialogButton::registerType(registry);
    MouseLooking::registerType(registry);
    SniperZoomButtonScript::registerType(registry);
    AimButtonScript::registerType(registry);
    PinchZoomScript::registerType(registry);
    FireButtonRotationScript1::registerType(registry);
    FireButtonRotationScript2::registerType(registry);
    EnableCONTROLS::registerType(registry);
    Rotation::registerType(registry);
    // Button is a component of its own, not a base of DialogButton, so each has its own call.
    Button::registerType(registry);
    JoyStickcontrolll::registerType(registry);
    JoyStick::registerType(registry);
    JoyStickCharacter::registerType(registry);
    UPButtonControl::registerType(registry);
    // DownButtonControl lists the fields it inherits itself, since its abstract base DepthButton
    // has no registration.
    DownButtonControl::registerType(registry);
    Scroller::registerType(registry);
    ZoomButtonScript::registerType(registry);
    FireButtonScript::registerType(registry);
    SmoothRotationScript::registerType(registry);
    SmoothRotationScript2::registerType(registry);
    WeaponRotation::registerType(registry);
    HarbourSteering::registerType(registry);
}
