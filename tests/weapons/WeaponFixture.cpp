#include "WeaponFixture.h"

#include <functional>

#include "core/EventBroadcaster.h"
#include "enemies/BoatEnemyAIscript.h"
#include "enemies/NavmeshAgentScript.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "vehicles/PathWay.h"
#include "weapons/GunFireScriptSniper.h"
#include "weapons/PoliceBoatSelection.h"
#include "wildlife/Way_Points.h"

namespace weapontest {
namespace {

// Notes the sound effects a weapon asks "SoundManager" for.
class SoundManagerStandIn : public tw::Behaviour {
public:
    // Must be set before the first message arrives: calling an empty std::function throws
    // std::bad_function_call.
    std::function<void(const std::string&)> noteFn;
    void Sniper_Gun_Firing() { noteFn("Sniper_Gun_Firing"); }
    void Machine_Gun_Firing() { noteFn("Machine_Gun_Firing"); }
    void Missile_Launch() { noteFn("Missile_Launch"); }
    void Play_Blast_Sound() { noteFn("Play_Blast_Sound"); }
};

// Counts the death messages a soldier receives.
class DeathMessageCounter : public tw::Behaviour {
public:
    // A running total, not a flag, so a test can tell one kill from a repeated one.
    int received = 0;
    void InitailaizeDeath() { ++received; }
};

// Notes the messages a mission's level controller gets from the weapons and the soldiers.
class GameControllerStandIn : public tw::Behaviour {
public:
    std::function<void(const std::string&)> noteFn;
    void ShowHUDLayer() { noteFn("ShowHUDLayer"); }
    void HideHUDLayer() { noteFn("HideHUDLayer"); }
    void OnBlastCamera() { noteFn("OnBlastCamera"); }
};

} // namespace

// The fixed seed makes random choices repeat from run to run. The player stands 5000 units behind
// the origin along z.
WeaponFixture::WeaponFixture() : GameFixture({.seed = 20261223, .weapons = true, .playerPosition = {0, 0, -5000}}) {
    tw::TypeRegistry& r = engine().registry();
    using S = SoundManagerStandIn;
    // The strings are the names that weapons and soldiers send, spelling included. A name that
    // differs from the sender's would leave the journal without that entry.
    r.add<S>("SoundManagerStandIn")
        .message("Sniper_Gun_Firing", &S::Sniper_Gun_Firing)
        .message("Machine_Gun_Firing", &S::Machine_Gun_Firing)
        .message("Missile_Launch", &S::Missile_Launch)
        .message("Play_Blast_Sound", &S::Play_Blast_Sound);
    r.add<DeathMessageCounter>("DeathMessageCounter")
        .message("InitailaizeDeath", &DeathMessageCounter::InitailaizeDeath);
    using G = GameControllerStandIn;
    r.add<G>("GameControllerStandIn")
        .message("ShowHUDLayer", &G::ShowHUDLayer)
        .message("HideHUDLayer", &G::HideHUDLayer)
        .message("OnBlastCamera", &G::OnBlastCamera);

    auto noteFn = [this](const std::string& e) { note(e); };
    tw::GameObject* cam = scene().createObject("MainCamera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 1.5f, 0});
    cam->addComponent<tw::Camera>()->farClipPlane = 5000.0f;
    scene().createObject("SoundManager")->addComponent<SoundManagerStandIn>()->noteFn = noteFn;
    scene().createObject("GameController")->addComponent<GameControllerStandIn>()->noteFn = noteFn;
    scene().createObject("PoliceCar")->addComponent<PoliceBoatSelection>();

    // A subscription is the pair of this object and a member function. The destructor has to name
    // the same pairs, so a list added here needs its counterpart there.
    EventBroadcaster::EnemySoldierDestroyedByHeadShotEventMsg.subscribe({*this, &WeaponFixture::onHeadShot});
    EventBroadcaster::EnemySoldierDestroyedEventMsg.subscribe({*this, &WeaponFixture::onSoldier});
    EventBroadcaster::HeliDestrotyedEventMsg.subscribe({*this, &WeaponFixture::onHeli});
    EventBroadcaster::ObjectDestroyedEventMsg.subscribe({*this, &WeaponFixture::onObject});
}

WeaponFixture::~WeaponFixture() {
    // The hub's lists outlive scenes and tests.
    EventBroadcaster::EnemySoldierDestroyedByHeadShotEventMsg.unsubscribe({*this, &WeaponFixture::onHeadShot});
    EventBroadcaster::EnemySoldierDestroyedEventMsg.unsubscribe({*this, &WeaponFixture::onSoldier});
    EventBroadcaster::HeliDestrotyedEventMsg.unsubscribe({*this, &WeaponFixture::onHeli});
    EventBroadcaster::ObjectDestroyedEventMsg.unsubscribe({*this, &WeaponFixture::onObject});
}

// There is no null check: the camera object must still exist under this name and keep its Camera.
tw::Camera& WeaponFixture::mainCamera() { return *scene().find("MainCamera")->getComponent<tw::Camera>(); }

void WeaponFixture::aimAt(const glm::vec3& point) { mainCamera().transform().lookAt(point); }

PoliceBoatSelection& WeaponFixture::policeCar() {
    return *scene().find("PoliceCar")->getComponent<PoliceBoatSelection>();
}

// The reference points at the library's own template and creates nothing in the scene; the weapon
// makes the instances.
tw::ObjectRef WeaponFixture::prefab(const std::string& name) { return tw::ObjectRef(&engine().prefabs().get(name)); }

// The quaternion is written w first, so (1, 0, 0, 0) is no rotation.
tw::GameObject& WeaponFixture::spawn(const std::string& prefabName, const glm::vec3& position) {
    return *scene().instantiate(engine().prefabs().get(prefabName), position, glm::quat(1, 0, 0, 0));
}

NavmeshAgentScript& WeaponFixture::islandSoldier(const glm::vec3& feet) {
    // The counter is added to the same object that carries the soldier's component, because
    // deathMessages looks only at the object it is given.
    tw::GameObject& o = spawn("IslandEnemy", feet);
    o.addComponent<DeathMessageCounter>();
    auto* s = o.getComponent<NavmeshAgentScript>();
    s->Target.reset(&player());
    s->ismoving = false;
    return *s;
}

BoatEnemyAIscript& WeaponFixture::boatSoldier(const glm::vec3& position) {
    tw::GameObject& boat = spawn("EnemyBoat", position);
    tw::GameObject* path = scene().createObject("Path");
    // The markers have to exist before the PathWay is added below, or its list would be empty when
    // front() reads it. For a boat at (100, 0, 50) they stand at (80, 0, 50) and (-100, 0, 50).
    for (float x : {-20.0f, -200.0f}) {
        tw::GameObject* node = scene().createObject("Node", &path->transform());
        node->transform().setPosition(position + glm::vec3(x, 0, 0));
    }
    auto* way = path->addComponent<PathWay>(); // takes its children as nodes when it wakes
    // The target is set by hand together with the path, so the boat has the node 20 units away to
    // steer to from its first frame.
    auto* follower = boat.getComponent<Way_Points>();
    follower->path.reset(way);
    follower->objectToMoveTowards = way->nodes.front();
    auto* soldier = boat.getComponentInChildren<BoatEnemyAIscript>();
    // The soldier sits on a child of the boat, so the counter goes on that child and not on the
    // boat's root.
    soldier->gameObject().addComponent<DeathMessageCounter>();
    soldier->Target.reset(&player());
    return *soldier;
}

GunFireScriptSniper& WeaponFixture::rifle() {
    // As a child of the camera the rifle turns with aimAt. The offsets add up: the muzzle lies at
    // (0.2, -0.2, 1.1) in the camera's space.
    tw::GameObject* o = scene().createObject("SniperGun", &mainCamera().transform());
    o->transform().setLocalPosition({0.2f, -0.2f, 0.5f});
    tw::GameObject* muzzle = scene().createObject("SniperGunSpawner", &o->transform());
    muzzle->transform().setLocalPosition({0, 0, 0.6f});
    auto* g = o->addComponent<GunFireScriptSniper>();
    g->prefab_timer = prefab("Timer");
    g->HolesPrefab = prefab("BulletHole");
    g->HolesPrefab1 = prefab("BulletDust");
    g->BulletPrefab = prefab("SniperBullet");
    g->BloodSplat = prefab("BloodSplat");
    g->BlastEffect = prefab("Blast");
    g->SniperGunSpawner.reset(muzzle);
    g->SniperviewImage.reset(scene().createObject("SniperviewImage"));
    g->ZoomView.reset(scene().createObject("ZoomView"));
    return *g;
}

// Returns the existing camera when there is one, so repeated presses share a single button instead
// of piling up new ones.
tw::Camera& WeaponFixture::hudCamera() {
    if (tw::GameObject* hud = scene().find("HUDCamera"))
        return *hud->getComponent<tw::Camera>();
    tw::GameObject* hud = scene().createObject("HUDCamera");
    hud->transform().setPosition({0, 1000, 0});
    auto* cam = hud->addComponent<tw::Camera>();
    cam->depth = 1;
    tw::GameObject* button = scene().createObject("FireButton", &hud->transform());
    button->setTag("FireButton");
    // The parent is not rotated, so the button's centre is at (3, 998.5, 10) in the world, far
    // from anything the main camera looks at.
    button->transform().setLocalPosition({3, -1.5f, 10});
    button->addComponent<tw::BoxCollider>()->size = {1, 1, 0.2f};
    return *cam;
}

glm::vec2 WeaponFixture::fireButtonPoint() {
    // Fetched first because this call creates the button that the next line looks up by its
    // hierarchy path. The conversion to vec2 drops the depth.
    tw::Camera& hud = hudCamera();
    return glm::vec2(hud.worldToScreenPoint(scene().find("HUDCamera/FireButton")->transform().position()));
}

void WeaponFixture::press(int finger) { press(finger, fireButtonPoint()); }

void WeaponFixture::press(int finger, const glm::vec2& point) {
    engine().input().fingerEvent(finger, tw::TouchPhase::Began, point);
}

void WeaponFixture::release(int finger) {
    // The finger is lifted at the fire button even if it went down at another point.
    engine().input().fingerEvent(finger, tw::TouchPhase::Ended, fireButtonPoint());
}

int WeaponFixture::deathMessages(const tw::GameObject& soldier) const {
    auto* counter = soldier.getComponent<DeathMessageCounter>();
    // A result of 0 means either no message or an object without a counter.
    return counter ? counter->received : 0;
}

void WeaponFixture::stepGameSeconds(double seconds) {
    // The margin of a microsecond keeps rounding in the summed frame times from costing one extra
    // frame. The clock is the scaled one, so at a time scale of 0.5 one second takes about 120
    // frames; the scale must be above zero or the loop does not end.
    const double end = engine().time().time() + seconds - 1e-6;
    while (engine().time().time() < end)
        step();
}

int WeaponFixture::countNamed(const std::string& name) const {
    int n = 0;
    // Destroyed objects stay in the list until the scene removes them, hence the test for pending
    // removal. The comparison yields 0 or 1, which is added to the count.
    for (const auto& o : engine_->scene().objects())
        n += o->name() == name && !o->destroyPending();
    return n;
}

// With several live objects of the same name, the first in the scene's list is returned; null if
// there is none.
tw::GameObject* WeaponFixture::findNamed(const std::string& name) const {
    for (const auto& o : engine_->scene().objects())
        if (o->name() == name && !o->destroyPending())
            return o.get();
    return nullptr;
}

float WeaponFixture::timeScale() { return engine().time().timeScale(); }

} // namespace weapontest
