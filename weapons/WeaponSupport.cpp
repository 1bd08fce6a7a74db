/*
 * Small helpers that act on the scene or object they are given and keep no state of their own,
 * except for the warning filter, which remembers its texts. Where something is missing they answer
 * with null, false or a debug line, and the caller carries on.
 */
#include "weapons/WeaponSupport.h"

#include "core/Constants.h"
#include "core/Timer.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "weapons/PoliceBoatSelection.h"

namespace WeaponSupport {

void WarnOnce::operator()(const tw::GameObject& where, const std::string& what) {
    // The insertion succeeds only for a new text, and the text alone counts: the same words about
    // another object stay silent, while a text with a different number in it is logged again.
    if (!said_.insert(what).second)
        return;
    tw::Log::warning("\"" + where.name() + "\": " + what);
}

Timer* createTimer(tw::Scene& scene, const tw::ObjectRef& prefab, float delay) {
    tw::GameObject* tmpl = prefab.get();
    if (!tmpl)
        return nullptr;
    tw::GameObject* copy = scene.instantiate(*tmpl, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    Timer* timer = copy ? copy->getComponent<Timer>() : nullptr;
    // The delay is set on the copy, so the template keeps its own.
    if (timer)
        timer->SetTimeDuration(delay);
    return timer;
}

tw::GameObject* placeEffect(tw::Scene& scene, const tw::ObjectRef& effect, const glm::vec3& position,
                            const glm::quat& rotation, float lifetime) {
    tw::GameObject* tmpl = effect.get();
    if (!tmpl)
        return nullptr;
    tw::GameObject* copy = scene.instantiate(*tmpl, position, rotation);
    // The removal is booked right away, so callers need not clean up, but they must not use the
    // returned pointer beyond the lifetime.
    scene.destroy(copy, lifetime);
    return copy;
}

void sendTo(tw::Scene& scene, const char* objectName, const char* message) {
    if (tw::GameObject* o = scene.find(objectName))
        o->sendMessage(message);
    else
        tw::Log::debug(std::string("no \"") + objectName + "\" in the scene for \"" + message + "\"");
}

PoliceBoatSelection* policeCar(tw::Scene& scene) {
    tw::GameObject* car = scene.find("PoliceCar");
    PoliceBoatSelection* selection = car ? car->getComponent<PoliceBoatSelection>() : nullptr;
    if (!selection)
        tw::Log::debug("no PoliceBoatSelection on \"PoliceCar\": the slow motion is not ended from there");
    return selection;
}

void startSlowMotion(tw::Scene& scene) {
    // Sets the scale instead of multiplying it, so a second hit during the kill view leaves it at
    // 0.3.
    scene.engine().time().setTimeScale(kSlowMotionTimeScale);
    Constants::isGameSlow = true;
}

bool setShown(const tw::ObjectRef& object, bool shown) {
    tw::GameObject* o = object.get();
    if (o)
        o->setActive(shown);
    // Tells whether there was an object to switch, not whether its state changed.
    return o != nullptr;
}

tw::Ray screenCentreRay(const tw::Camera& camera) {
    const tw::ScreenInfo& screen = camera.engine().screen();
    // Halving comes before the conversion to float: a width of 1281 gives 640, not 640.5.
    return camera.screenPointToRay(glm::vec2(float(screen.width / 2), float(screen.height / 2)));
}

} // namespace WeaponSupport
