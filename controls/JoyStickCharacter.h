#pragma once
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class CharacterController;
class TypeRegistry;
} // namespace tw
class JoyStick;

/// Walks and turns a character with a JoyStick. The larger stick axis sets the speed; the character walks
/// forwards unless the stick is pulled back (also when it is pushed only sideways), twice a frame with the
/// controller's simple move, so it covers 2 x finalSpeed units a second; it turns by the stick's x in
/// degrees a frame. A fall speed of 13 units/s^2 builds up in moveDirection and is applied every frame.
class JoyStickCharacter : public tw::Behaviour {
public:
    tw::ObjectRef moveJoystickObject; // carries the JoyStick
    float speed = 5.0f;               // units per second, per simple move

    static constexpr float kFall = 13.0f; // units per second squared

    void start() override;
    void update() override;

    static void registerType(tw::TypeRegistry& registry);

private:
    float finalSpeed = 0.0f;
    glm::vec3 moveDirection{0.0f};
    tw::Ref<JoyStick> joystick_;
    tw::Ref<tw::CharacterController> character;
    bool warned_ = false;
};
