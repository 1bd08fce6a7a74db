/*
 * An on-screen steering wheel: touches turn it, its angle is sent to the car, and it runs back to
 * the middle once let go. update() feeds touches to grab() and drag(), which change the shared
 * angle total; send() passes that on as steering, and onGui() draws the wheel at the same angle.
 * isMouseUp marks the wheel as released and starts the way back. Touch positions count y from the
 * bottom while the GUI rectangles count it from the top, so each crossing between them flips y
 * with the screen height.
 */
#include "controls/Rotation.h"

#include <algorithm>
#include <cmath>

#include "controls/Utils.h"
#include "core/Constants.h"
#include "platform/core/Log.h"
#include "platform/render/gui/Gui.h"
#include "platform/render/sprites/Texture.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "vehicles/VehicleControl.h"

namespace {
constexpr int kGuiDepth = 2;
constexpr float kSpringBackReference = 14.0f; // reference pixels, taken as degrees a frame
} // namespace

void Rotation::start() {
    sty = Utils::getY(300.0f);
    stx = Utils::getX(40.0f);
    tw::Texture t = tw::Texture::find(texture_steering.name);
    // Width and height both go through getX, so the two sides of the wheel get the same
    // conversion.
    steeringRect = {stx, sty, Utils::getX(float(t.width)), Utils::getX(float(t.height))};
    // The area that accepts touches, kept apart from the rectangle the wheel is drawn in.
    steeringRect2 = {Utils::getX(-50.0f), Utils::getY(200.0f), Utils::getX(400.0f), Utils::getY(400.0f)};
    std::vector<tw::GameObject*> cars = engine().scene().findWithTag("car");
    VehicleControl* drive = nullptr;
    // The first tagged car with the component wins; drive stays null when none has it.
    for (tw::GameObject* c : cars)
        if ((drive = c->getComponent<VehicleControl>()))
            break;
    if (drive)
        driveScript.reset(drive);
    else
        tw::Log::warning("\"" + gameObject().name() + "\": no VehicleControl on an object tagged \"car\"; the wheel steers nothing");
}

glm::vec2 Rotation::centre() const {
    const float h = float(engine().screen().height);
    // The wheel's middle in touch coordinates: with a screen 1080 high, sty 300 and a wheel 200
    // high, y is 1080 - 300 - 100 = 680.
    return {stx + steeringRect.width * 0.5f, h - sty - steeringRect.height * 0.5f};
}

float Rotation::angleOf(glm::vec2 p) const {
    const glm::vec2 c = centre();
    // Degrees from -180 to 180, growing anticlockwise, with the seam on the left of the wheel.
    return std::atan2(p.y - c.y, p.x - c.x) * 57.29578f;
}

bool Rotation::ignoresInput() const {
    return Constants::isMachineGun || Constants::isSniperGun || Constants::isGameOver || Constants::isGamePaused ||
           Constants::isGameSlow || !Constants::startbuttonpressed;
}

void Rotation::send() const {
    // A divider of 0 gives straight steering instead of a division by zero.
    if (VehicleControl* d = driveScript.get())
        d->steer = d->steerDivider != 0.0f ? total / d->steerDivider : 0.0f;
}

void Rotation::grab(glm::vec2 p) {
    isMouseUp = false;
    p1 = p;
    angle1 = angleOf(p);
}

void Rotation::drag(glm::vec2 p) {
    // Measures the previous touch point, not p, so the wheel follows one move behind and the first
    // move after a grab only stores its point.
    angle2 = angleOf(p1);
    total = std::clamp(total, -kMaxAngle, kMaxAngle);
    // Steps are whole degrees. Each a is the b of the move before, so fractions are not lost:
    // 100.9 to 100.1 gives no step, and going on to 99.9 gives 1. A clockwise move lowers the
    // angle and raises total: 100 to 97 adds 3. Across the seam, 179 to -179 would add 358.
    const int a = int(angle1);
    const int b = int(angle2);
    if (a != b) {
        // A step across the seam (or through zero) would jump the wheel: skipped.
        if ((a < 0 && b < 0) || (a >= 1 && b >= 1)) {
            // Clamped after the step as well, so neither the wheel nor the steering passes the limit.
            total = std::clamp(total + float(a - b), -kMaxAngle, kMaxAngle);
            send();
        }
        isClockwise = total >= prevtotal;
        prevtotal = total;
    }
    angle1 = angle2;
    p1 = p;
}

void Rotation::update() {
    const tw::Input& in = engine().input();
    const float h = float(engine().screen().height);
    if (in.touches().empty()) {
        isMouseUp = true;
        angle1 = angle2;
    }
    if (!ignoresInput()) {
        const auto& touches = in.touches();
        for (int i = 0; i < int(touches.size()); ++i) {
            const tw::Touch& t = touches[size_t(i)];
            const glm::vec2 gui(t.position.x, h - t.position.y);
            const tw::Rect& r = steeringRect2;
            // Moves count only inside the area; a finger that slides out while held leaves the
            // wheel at its angle.
            const bool inside = gui.x >= r.x && gui.x < r.x + r.width && gui.y >= r.y && gui.y < r.y + r.height;
            if (t.phase == tw::TouchPhase::Began && inside) {
                grab(t.position);
                steeringTouchPoint = i;
            } else if (t.phase == tw::TouchPhase::Moved && inside) {
                drag(t.position);
            } else if ((t.phase == tw::TouchPhase::Ended || t.phase == tw::TouchPhase::Cancelled) &&
                       i == steeringTouchPoint) {
                isMouseUp = true;
                angle1 = angle2;
            }
        }
    }
    // Stands outside the input test, so a released wheel still returns to the middle while input
    // is ignored.
    if (isMouseUp) {
        const float d = Utils::getX(kSpringBackReference);
        if (total > 0.0f) {
            total -= d;
            // Stops at the middle instead of swinging past it: with a step of 14, a total of 20
            // goes to 6 and then to 0, not -8.
            if (total < 0.0f) {
                total = 0.0f;
                isMouseUp = false;
            }
            // Sent on every step, so the car straightens together with the wheel.
            send();
        } else if (total < 0.0f) {
            total += d;
            if (total > 0.0f) {
                total = 0.0f;
                isMouseUp = false;
            }
            send();
        }
    }
}

void Rotation::onGui() {
    total = std::clamp(total, -kMaxAngle, kMaxAngle);
    if (ignoresInput())
        return;
    tw::Gui::setDepth(kGuiDepth);
    // The pivot is in GUI coordinates like the rectangle, so centre(), which is in touch
    // coordinates, cannot be used here.
    const glm::vec2 pivot(steeringRect.x + steeringRect.width * 0.5f, steeringRect.y + steeringRect.height * 0.5f);
    tw::Gui::drawTexture(steeringRect, tw::Texture::find(texture_steering.name), total, pivot);
}

void Rotation::registerType(tw::TypeRegistry& registry) {
    using R = Rotation;
    registry.add<R>("Rotation")
        .field("hcamera", &R::hcamera)
        .field("texture_steering", &R::texture_steering)
        .field("driveScript", &R::driveScript);
}
