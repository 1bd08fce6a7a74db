/*
 * Turns pointer or key input into a knob position on a plane facing the control camera. Each frame
 * update() refreshes the rest position, tests new presses against the knob and passes the holding
 * pointer on to grab, drag and release; the keys get their turn only when no pointer holds it. The
 * finger id, mouse flag and key flag record who moved the knob, and each of them ends in a return
 * to rest. Subclasses choose what counts as a hit and may correct the position after a drag or key
 * push. start() has to run first, as it records the rest and finds the camera.
 */
#include "controls/JoystickKnob.h"

#include <cmath>
#include <glm/glm.hpp>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

void JoystickKnob::start() {
    oldPosition = transform().position();
    restLocal_ = transform().localPosition();
    tw::GameObject* camObj = cameraObject.get();
    _camera.reset(camObj ? camObj->getComponent<tw::Camera>() : nullptr);
    if (!_camera && !warned_) {
        warned_ = true;
        tw::Log::warning("\"" + gameObject().name() + "\": no control camera (cameraObject); the stick cannot be grabbed");
    }
}

// The rest in world space as the parent now hangs: a HUD re-placed for a new screen shape carries it along.
glm::vec3 JoystickKnob::restWorld() const {
    const tw::Transform* parent = transform().parent();
    return parent ? parent->transformPoint(restLocal_) : restLocal_;
}

glm::vec3 JoystickKnob::deflection() const {
    // Keeps a zero or negative radius from the division; such a stick reads as centred.
    if (radius <= 0.0f)
        return glm::vec3(0.0f);
    return (transform().position() - restWorld()) / radius;
}

bool JoystickKnob::hits(glm::vec2 screen) const {
    tw::Camera* cam = _camera.get();
    if (!cam)
        return false;
    std::optional<tw::RaycastHit> hit = tw::Physics::raycast(cam->screenPointToRay(screen), tw::Physics::kInfinity);
    return hit && hit->collider && grabs(*hit->collider);
}

bool JoystickKnob::onPlane(glm::vec2 screen, glm::vec3& point) const {
    tw::Camera* cam = _camera.get();
    if (!cam)
        return false;
    tw::Ray ray = cam->screenPointToRay(screen);
    float facing = glm::dot(ray.direction, planeNormal);
    // A ray almost parallel to the plane has no usable crossing, and dividing by a value near 0
    // would throw the point far away.
    if (std::abs(facing) < 1e-6f)
        return false;
    float distance = glm::dot(planePoint - ray.origin, planeNormal) / facing;
    // A negative distance means the plane lies behind the ray's origin, so the pointer cannot be
    // over it.
    if (distance < 0.0f)
        return false;
    point = ray.at(distance);
    return true;
}

void JoystickKnob::grab(glm::vec2 screen) {
    tw::Camera* cam = _camera.get();
    if (!cam)
        return;
    keyDriven_ = false;
    // The plane is fixed here for the whole drag, so later pointer positions are all measured on
    // the same surface.
    planePoint = transform().position();
    planeNormal = cam->transform().forward();
    glm::vec3 q;
    // Remembers where on the knob it was caught; without this offset its centre would jump to the
    // pointer on the first drag.
    if (onPlane(screen, q))
        v3Offset = transform().position() - q;
}

void JoystickKnob::drag(glm::vec2 screen) {
    glm::vec3 q;
    if (!onPlane(screen, q))
        return;
    glm::vec3 v = q + v3Offset - oldPosition;
    // Beyond the radius the direction is kept and the length cut: radius 3 and v = (6, 8, 0) give
    // length 10, factor 0.3 and (1.8, 2.4, 0), a deflection of (0.6, 0.8, 0).
    float len = glm::length(v);
    if (len > radius && len > 0.0f)
        v *= radius / len;
    transform().setPosition(oldPosition + v);
    afterDrag();
}

// Back to the rest in the parent's frame: exact however far from the origin the HUD hangs.
void JoystickKnob::release() {
    transform().setLocalPosition(restLocal_);
    oldPosition = transform().position();
}

void JoystickKnob::onDisable() {
    // A knob at rest is not touched: restLocal_ holds the real rest only once start() has run.
    if (grabbed() || keyDriven_)
        release();
    fingerId = -1.0f;
    mouseHeld_ = false;
    keyDriven_ = false;
}

void JoystickKnob::keys() {
    const tw::Input& in = engine().input();
    glm::vec2 axes(in.axis("Horizontal"), in.axis("Vertical"));
    tw::Camera* cam = _camera.get();
    if (axes == glm::vec2(0.0f) || !cam) {
        // Only a knob the keys had pushed is put back, once, when they are let go.
        if (keyDriven_)
            release();
        keyDriven_ = false;
        return;
    }
    // Two keys together would reach past the radius: (1, 1) has length 1.41 and becomes (0.71,
    // 0.71). Shorter input keeps its partial strength.
    float len = glm::length(axes);
    if (len > 1.0f)
        axes /= len;
    keyDriven_ = true;
    tw::Transform& ct = cam->transform();
    transform().setPosition(oldPosition + (ct.right() * axes.x + ct.up() * axes.y) * radius);
    afterDrag();
}

void JoystickKnob::update() {
    // Done before any input, since drag() and keys() both place the knob relative to this point.
    oldPosition = restWorld();
    if (!joystickEnabled)
        return;
    const tw::Input& in = engine().input();
    if (in.touchPlatform()) {
        for (const tw::Touch& t : in.touches()) {
            switch (t.phase) {
            case tw::TouchPhase::Began:
                if (hits(t.position)) {
                    // A later touch that also strikes the knob takes it over; the earlier finger's
                    // moves and lift then no longer match.
                    fingerId = float(t.fingerId);
                    grab(t.position);
                }
                break;
            case tw::TouchPhase::Moved:
                if (float(t.fingerId) == fingerId)
                    drag(t.position);
                break;
            case tw::TouchPhase::Ended:
                if (float(t.fingerId) == fingerId) {
                    release();
                    fingerId = -1.0f;
                }
                break;
            default: // cancelled and stationary touches leave the knob where it is
                break;
            }
        }
    } else {
        if (in.mouseButtonDown(0) && hits(in.mousePosition())) {
            mouseHeld_ = true;
            grab(in.mousePosition());
        }
        if (mouseHeld_ && in.mouseButton(0))
            drag(in.mousePosition());
        // The second test lets go even when the frame of the button's release was missed, for
        // example while joystickEnabled was off and update() returned early.
        if (mouseHeld_ && (in.mouseButtonUp(0) || !in.mouseButton(0))) {
            mouseHeld_ = false;
            release();
        }
    }
    if (!grabbed())
        keys();
}
