/*
 * Holds the steps soldiers share: making timers, changing clips, flashing the muzzle, hurting the
 * player and reporting a death. The functions keep no state of their own and work on the object
 * passed in; shootPlayer also lowers the global player health. Reports go to scene objects found
 * by name at each call, and a missing receiver is logged and skipped. WarnOnce alone remembers
 * something, the texts it has already logged.
 */
#include "enemies/SoldierCommon.h"

#include "core/Constants.h"
#include "core/EventBroadcaster.h"
#include "core/Timer.h"
#include "platform/core/Log.h"
#include "platform/anim/Animation.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace SoldierCommon {

void Anim::describe(tw::RecordFields<Anim>& f) {
    f.field("DeathAnimation", &Anim::DeathAnimation)
        .field("Fire", &Anim::Fire)
        .field("IDLE", &Anim::IDLE)
        .field("RUN", &Anim::RUN)
        .field("Walking", &Anim::Walking);
}
namespace {

tw::ParticleSystem* muzzleSystem(const tw::ObjectRef& muzzle) {
    tw::GameObject* m = muzzle.get();
    return m ? m->getComponentInChildren<tw::ParticleSystem>(true) : nullptr;
}

// Sends a message by name to a scene object found by name; a scene without it leaves the report undone.
void sendTo(tw::Scene& scene, const char* objectName, const char* message) {
    if (tw::GameObject* o = scene.find(objectName))
        o->sendMessage(message);
    else
        tw::Log::debug(std::string("no \"") + objectName + "\" in the scene for \"" + message + "\"");
}

} // namespace

// The timer comes back with its interval set but not started; the caller has to call StartTimer
// and must expect null.
Timer* createTimer(tw::GameObject& owner, const tw::ObjectRef& prefab, float delay) {
    tw::GameObject* tmpl = prefab.get();
    if (!tmpl) {
        tw::Log::warning("\"" + owner.name() + "\": no timer template (prefab_timer); it never fires or turns");
        return nullptr;
    }
    tw::GameObject* copy = owner.scene().instantiate(*tmpl, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    Timer* timer = copy ? copy->getComponent<Timer>() : nullptr;
    if (!timer) {
        tw::Log::warning("\"" + owner.name() + "\": the timer template \"" + tmpl->name() + "\" has no Timer");
        return nullptr;
    }
    timer->SetTimeDuration(delay);
    return timer;
}

void crossFade(tw::GameObject& soldier, const tw::AnimRef& clip) {
    // With no clip named, the current animation is left playing.
    if (clip.empty())
        return;
    if (tw::Animation* anim = soldier.getComponentInChildren<tw::Animation>())
        anim->crossFade(clip.name, kCrossFadeSeconds);
}

bool playMuzzle(const tw::ObjectRef& muzzle) {
    tw::ParticleSystem* p = muzzleSystem(muzzle);
    if (p)
        p->play();
    return p != nullptr;
}

void stopMuzzle(const tw::ObjectRef& muzzle) {
    if (tw::ParticleSystem* p = muzzleSystem(muzzle))
        p->stop();
}

void shootPlayer(tw::GameObject& soldier) {
    // In slow motion the flash shows but the player takes no damage and no event is raised.
    if (Constants::isGameSlow)
        return;
    // Health drops before the event is raised, so a handler reads the new value.
    Constants::playerHealth -= 1.0f;
    tw::GameObject* hub = soldier.scene().find("Broadcaster");
    EventBroadcaster* events = hub ? hub->getComponent<EventBroadcaster>() : nullptr;
    if (events)
        events->SoldierBulletCollidePlayer();
    else
        tw::Log::debug("no event hub on \"Broadcaster\" for a soldier's hit on the player");
}

// There is no guard against repeats, so the caller must make sure it reports each death once.
void reportDeath(tw::GameObject& soldier, bool headShot) {
    tw::Scene& scene = soldier.scene();
    // A head shot sends both messages: the soldier report below follows in either case.
    if (headShot)
        sendTo(scene, "Broadcaster", "EnemySoldierDestroyedByHeadShot");
    sendTo(scene, "Broadcaster", "EnemySoldierDestroyed");
    sendTo(scene, "GameController", "HideHUDLayer");
}

void WarnOnce::operator()(const tw::GameObject& where, const std::string& what) {
    // insert answers false for a text already in the set. The text alone is the key, so a message
    // containing a changing number would be logged again for each new value.
    if (!said_.insert(what).second)
        return;
    tw::Log::warning("\"" + where.name() + "\": " + what);
}

} // namespace SoldierCommon
