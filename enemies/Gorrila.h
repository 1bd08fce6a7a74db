#pragma once
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class CharacterController;
class TypeRegistry;
} // namespace tw
class JoyStickcontrolll;

/// A character walked and turned with the on-screen stick (JoyStickcontrolll). Each frame: it steps
/// max(|x|, |y|) x `speed` units along its forward (backwards while the stick is pulled back; a step a
/// frame, not scaled by the frame time) through its character controller, and turns about its vertical
/// axis by x degrees. It also eases slow motion out: a time scale between 0 and 1 rises by 0.03 a frame,
/// up to 1, unless the game is halted (time scale 0, paused, won or lost), which it leaves alone.
class Gorrila : public tw::Behaviour {
public:
    tw::ObjectRef moveJoystickObject; // carries JoyStickcontrolll
    float speed = 5.0f;               // units per frame at full deflection

    static constexpr float kSlowMotionEase = 0.03f; // time scale per frame

    void start() override;
    void update() override;

    static void registerType(tw::TypeRegistry& registry);

private:
    tw::Ref<JoyStickcontrolll> joystick_;
    tw::Ref<tw::CharacterController> character_;
    float finalSpeed = 0.0f;
    glm::vec3 moveDirection{0.0f};
    bool warned_ = false;
};
