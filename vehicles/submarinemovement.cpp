/*
 * Turns the stick's position into the submarine's motion and switches the underwater effects by
 * height. start looks up the components once; update then works in a fixed order: effects first,
 * then the checks that may end the frame, then the move and the turn. The effects therefore still
 * follow the height while the game is halted or the stick is missing.
 */
#include "vehicles/submarinemovement.h"

#include <algorithm>
#include <cmath>

#include "controls/DownButtonControl.h"
#include "controls/JoyStickcontrolll.h"
#include "controls/UPButtonControl.h"
#include "core/Constants.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "vehicles/FanRotationScript.h"

// An unset object or one without the component leaves its reference null; update checks the stick
// and the controller before using them.
void submarinemovement::start() {
    character.reset(gameObject().getComponent<tw::CharacterController>());
    tw::GameObject* stick = moveJoystickObject.get();
    moveJoystick.reset(stick ? stick->getComponent<JoyStickcontrolll>() : nullptr);
    tw::GameObject* up = UpButtonObject.get();
    UpMoveButton.reset(up ? up->getComponent<UPButtonControl>() : nullptr);
    tw::GameObject* down = DownButtonObject.get();
    DownMoveButton.reset(down ? down->getComponent<DownButtonControl>() : nullptr);
}

void submarinemovement::update() {
    tw::Transform& t = transform();
    if (!Constants::isGameZoom) {
        const bool above = t.position().y > kSurfaceLine;
        // An object's active state equal to `above` is the wrong state, so setActive is called
        // only on a change. At height 70 an active tint is switched off; at exactly 68 it is
        // shown.
        for (const tw::ObjectRef* o : {&WaterBlue, &Bubbles})
            if (tw::GameObject* g = o->get(); g && g->activeSelf() == above)
                g->setActive(!above);
    }

    JoyStickcontrolll* stick = moveJoystick.get();
    tw::CharacterController* cc = character.get();
    if (!stick || !cc) {
        if (!warned_)
            tw::Log::warning("\"" + gameObject().name() + "\": submarinemovement needs a JoyStickcontrolll on " +
                             "moveJoystickObject and a character controller of its own; it lies still");
        warned_ = true;
        return;
    }
    // Halted (objective layer, pause, a win or a loss), the stick or the keys would still turn it a frame
    // at a time: it lies still instead.
    if (engine().time().timeScale() == 0.0f || Constants::isGamePaused || Constants::isGameOver ||
        Constants::IsLevelCompleted) {
        // Keeps currentSpeed() from reporting the last speed while the vessel lies still.
        finalSpeed = 0.0f;
        return;
    }
    const glm::vec3 j = stick->GetPosition();
    // A stick at (0.8, 0.3) with speed 5 gives 4, also along the heading. At (0.8, 0) it is still
    // 4, though the vessel only turns.
    finalSpeed = std::max(std::abs(j.x), std::abs(j.y)) * speed;
    const float dt = engine().time().deltaTime();
    if (j.y != 0.0f) {
        // Looked up by name while the stick is pushed; without a fan the vessel still moves. At y
        // = 0 the last direction stays.
        if (tw::GameObject* fan = engine().scene().find("Fan"))
            if (auto* rot = fan->getComponent<FanRotationScript>())
                rot->forward = j.y > 0.0f;
        cc->move(t.forward() * dt * (j.y > 0.0f ? finalSpeed : -finalSpeed));
    }
    // Not scaled by dt, so a time scale of 0 alone would not stop the turn. It follows the move,
    // which therefore uses the heading from before this turn.
    t.rotate(glm::vec3(0, 1, 0), j.x, tw::Space::Self);
    glm::vec3 e = t.localEulerAngles();
    t.setLocalEulerAngles({0.0f, e.y, e.z});
}

void submarinemovement::registerType(tw::TypeRegistry& registry) {
    using S = submarinemovement;
    registry.add<S>("submarinemovement")
        .field("moveJoystickObject", &S::moveJoystickObject)
        .field("UpButtonObject", &S::UpButtonObject)
        .field("DownButtonObject", &S::DownButtonObject)
        .field("WaterBlue", &S::WaterBlue)
        .field("Bubbles", &S::Bubbles)
        .field("speed", &S::speed);
}
