/*
 * Turns the first qualifying contact of a craft into a crash. Both contact handlers filter by tag,
 * run the shared blowUp, then switch off the control component that belongs to their kind of
 * contact, destroy the body and start the delayed freeze. The crashed_ flag, set in blowUp and
 * tested by both handlers, keeps a later contact from repeating the sequence.
 */
#include "enemies/DroneBlast.h"

#include "core/Constants.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace {

// The components switched off belong to other folders (vehicles, wildlife); they are reached by type name.
void disable(tw::GameObject* object, const char* typeName) {
    // Accepts a null object, so callers can pass the result of a find or an unset reference
    // directly. The isBehaviour test has to precede the static_cast, which checks nothing itself.
    tw::Component* c = object ? object->getComponent(typeName) : nullptr;
    if (c && c->isBehaviour())
        static_cast<tw::Behaviour*>(c)->setEnabled(false);
    else
        tw::Log::debug(std::string("DroneBlast: no ") + typeName + " to switch off");
}

void send(tw::Scene& scene, const char* objectName, const char* message) {
    if (tw::GameObject* o = scene.find(objectName))
        o->sendMessage(message);
    else
        tw::Log::debug(std::string("DroneBlast: no \"") + objectName + "\" for \"" + message + "\"");
}

} // namespace

void DroneBlast::blowUp(tw::GameObject& touched) {
    // Raised before any effect runs, so a contact reported while the crash is still being handled
    // is turned away by the handlers.
    crashed_ = true;
    tw::Scene& scene = engine().scene();
    // Taken while touched still exists, since the trigger handler destroys it after this returns.
    // The blast is placed at the craft, not at this point.
    explosionPos = touched.transform().position();
    if (tw::GameObject* tmpl = DestroyBlast.get())
        scene.instantiate(*tmpl, transform().position(), transform().rotation());
    else
        tw::Log::warning("DroneBlast on \"" + gameObject().name() + "\": no DestroyBlast template, the crash shows no blast");
    send(scene, "GameController", "setBlast");
    send(scene, "SoundManager", "Play_Blast_Sound");
    Constants::playerHealth = 0.0f;
    disable(scene.find("InfiteWater"), "inifinteWater");
}

void DroneBlast::onTriggerEnter(tw::Collider& other) {
    tw::GameObject& touched = other.gameObject();
    if (crashed_ || !(touched.compareTag("water") || touched.compareTag("Plane") || touched.compareTag("EnemyFighter")))
        return;
    blowUp(touched);
    disable(PlaneHead.get(), "BirdController");
    tw::Scene& scene = engine().scene();
    scene.destroy(PlaneObj.get());
    scene.destroy(&touched);
    startRoutine(StopTime());
}

void DroneBlast::onCollisionEnter(const tw::Collision& collision) {
    if (crashed_ || !collision.collider)
        return;
    tw::GameObject& touched = collision.collider->gameObject();
    if (!touched.compareTag("water") && !touched.compareTag("Plane"))
        return;
    blowUp(touched);
    disable(PlaneHead.get(), "FlightScript");
    engine().scene().destroy(PlaneObj.get());
    startRoutine(StopTime());
}

tw::Routine DroneBlast::StopTime() {
    // The wait must come first: it counts game time, which stands still once the scale is 0.
    co_await tw::wait(kFreezeDelay);
    engine().time().setTimeScale(0.0f);
}

tw::Routine DroneBlast::gameovercall() {
    co_await tw::wait(1.0f);
}

void DroneBlast::registerType(tw::TypeRegistry& registry) {
    registry.add<DroneBlast>("DroneBlast")
        .field("DestroyBlast", &DroneBlast::DestroyBlast)
        .field("PlaneHead", &DroneBlast::PlaneHead)
        .field("PlaneObj", &DroneBlast::PlaneObj)
        .routine("StopTime", &DroneBlast::StopTime)
        .routine("gameovercall", &DroneBlast::gameovercall);
}
