/*
 * Keeps a yaw and a pitch in degrees and rebuilds the object's rotation from them every frame.
 * Finger movement and sway are added to the angles stored at the end of the previous frame, the
 * sums are wrapped and limited, and the results are stored again as the next base. The rotation is
 * always taken relative to the orientation recorded in start(), which therefore has to run before
 * the first update.
 */
#include "controls/MouseLooking.h"

#include <algorithm>
#include <cmath>

#include "core/GameSettings.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace {
constexpr float kNoiseSmoothing = 100.0f; // sway offsets move 1/100 of the way to their target per frame
constexpr float kNoiseScale = 5.0f;
} // namespace

void MouseLooking::awake() {
    w = float(engine().screen().width);
}

void MouseLooking::start() {
    if (tw::Rigidbody* body = gameObject().getComponent<tw::Rigidbody>())
        body->freezeRotation = true;
    originalRotation = transform().localRotation();
    sensitivityX = sensitivityY = kDefaultSensitivity; // whatever the scene says
}

void MouseLooking::update() {
    const tw::Clock& clock = engine().time();
    const float t = float(clock.time());
    const float dt = clock.deltaTime();
    sensitivityY = sensitivityX;

    if (Noise) {
        tw::Random& random = tw::Random::global();
        const float r1 = float(random.range(-10, 10));
        const float r2 = float(random.range(-10, 10));
        // Eases towards a random target: strength 0.1, a draw of 10 and a cosine of 1 aim at 0.1 x
        // 10 / 5 = 0.2, and the first step from rest covers 0.002. The offset is added to the
        // stored angle each frame, so it acts as a drift in degrees per frame.
        noisedeltaX += (noiseX * std::cos(t) * r1 / kNoiseScale - noisedeltaX) / kNoiseSmoothing;
        noisedeltaY += (noiseY * std::sin(t) * r2 / kNoiseScale - noisedeltaY) / kNoiseSmoothing;
    } else {
        noisedeltaX = 0.0f;
        noisedeltaY = 0.0f;
    }

    // The player's settings: a factor on the sensitivity, the pitch the other way round, the turn per pixel of
    // a 60 fps frame at any frame rate ("steady aim"), and the fire control on the left (the look area is
    // then the right three quarters).
    const tw::Prefs& prefs = engine().prefs();
    const float factor = GameSettings::storedLookSensitivity(prefs);
    const float pitchSign = GameSettings::storedInvertY(prefs) ? -1.0f : 1.0f;
    const float turnDt = GameSettings::storedSteadyAim(prefs) ? kSteadyFrameSeconds : dt;
    const bool leftHanded = GameSettings::storedLeftHandedHud(prefs);
    const tw::Input& input = engine().input();
    if (input.touchCount() > 0) {
        for (const tw::Touch& touch : input.touches()) {
            // On a screen 1000 pixels wide, touches at x >= 750 are skipped, or those at x <= 250
            // with the left-handed layout.
            if (leftHanded ? touch.position.x <= w * (1.0f - kLookArea) : touch.position.x >= w * kLookArea)
                continue;
            // A finger held still must pass too, or the sway would stop whenever it rested on the
            // screen.
            if (touch.phase != tw::TouchPhase::Moved && touch.phase != tw::TouchPhase::Stationary)
                continue;
            // Ten pixels at sensitivity 40, factor 1 and 1/60 s turn 10 x 40 / 60 = 6.7 degrees.
            // Each finger starts from the same stored angle, so with several in the look area the
            // last one decides; their turns do not add up.
            rotationX = rotationXtemp + touch.deltaPosition.x * sensitivityX * factor * turnDt + noisedeltaX;
            rotationY = rotationYtemp + pitchSign * touch.deltaPosition.y * sensitivityY * factor * turnDt + noisedeltaY;
        }
    } else {
        rotationX = rotationXtemp + noisedeltaX;
        rotationY = rotationYtemp + noisedeltaY;
    }

    // A full turn starts again at 0 and drops the remainder: 363 becomes 0, not 3. The wrap below
    // therefore changes only the pitch.
    if (rotationX >= 360.0f || rotationX <= -360.0f)
        rotationX = 0.0f;
    auto wrap = [](float a) {
        if (a < -360.0f)
            a += 360.0f;
        if (a > 360.0f)
            a -= 360.0f;
        return a;
    };
    rotationX = std::clamp(wrap(rotationX), minimumX, maximumX);
    rotationY = std::clamp(wrap(rotationY), minimumY, maximumY);

    const glm::quat yawTurn = glm::angleAxis(glm::radians(rotationX), glm::vec3(0, 1, 0));
    const glm::quat pitchTurn = glm::angleAxis(glm::radians(rotationY), glm::vec3(-1, 0, 0));
    // Built from the starting orientation rather than added to the current one, so rounding errors
    // do not pile up. Yaw stands before pitch, which makes the pitch act about the side axis as
    // already turned by the yaw.
    transform().setLocalRotation(originalRotation * yawTurn * pitchTurn);

    // The limited angles are stored, so pushing on against a limit builds up nothing and moving
    // back takes effect at once.
    rotationXtemp = rotationX;
    rotationYtemp = rotationY;
}

void MouseLooking::registerType(tw::TypeRegistry& registry) {
    registry.add<MouseLooking>("MouseLooking")
        .field("sensitivityX", &MouseLooking::sensitivityX)
        .field("sensitivityY", &MouseLooking::sensitivityY)
        .field("minimumX", &MouseLooking::minimumX)
        .field("maximumX", &MouseLooking::maximumX)
        .field("minimumY", &MouseLooking::minimumY)
        .field("maximumY", &MouseLooking::maximumY)
        .field("noiseX", &MouseLooking::noiseX)
        .field("noiseY", &MouseLooking::noiseY)
        .field("Noise", &MouseLooking::Noise);
}
