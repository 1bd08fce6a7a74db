/*
 * Makes the enemy components known to the type registry, each under a string name, with the fields
 * and messages that can be reached by name. Some types are spelled out here through pointers to
 * their public members; the others are handed the registry and register themselves through a
 * static registerType. The strings are looked up at run time, so the compiler does not notice when
 * one differs from the name a sender or a scene uses.
 */
#include "enemies/RegisterEnemies.h"

#include "core/Timer.h"
#include "enemies/BoatEnemyAIscript.h"
#include "enemies/ChaseHeliSpawner.h"
#include "enemies/CollisionScript.h"
#include "enemies/DamageManagerHeli.h"
#include "enemies/DroneBlast.h"
#include "enemies/EnemyBackgroundSound.h"
#include "enemies/EnemyDamageManager.h"
#include "enemies/EnemyFireSound.h"
#include "enemies/EnemyMissileTrajectory.h"
#include "enemies/EnmeyFiringScript.h"
#include "enemies/Gorrila.h"
#include "enemies/HeliAIScriptPoliceChase.h"
#include "enemies/HeliBulletHandler.h"
#include "enemies/HeliFiringScript.h"
#include "enemies/HeliMissileBulletHandler.h"
#include "enemies/HeliMissileLaunchScript.h"
#include "enemies/IslandEnemySoldierAI.h"
#include "enemies/JetF16.h"
#include "enemies/MineCollisionScript.h"
#include "enemies/NavmeshAgentScript.h"
#include "enemies/OilTank.h"
#include "enemies/RangeCheckScript.h"
#include "enemies/ShipDestroy.h"
#include "enemies/ShipsFiringScript.h"
#include "enemies/SubmarineCollisionWithMines.h"
#include "enemies/Vehicle.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void registerEnemies(tw::TypeRegistry& registry) {
    using N = NavmeshAgentScript;
    // Only public members can be listed from this free function: naming the private deathReported_
    // or warn_ would not compile, so that state stays internal to the soldier. A public field
    // added to the class is not known by name until it gets a line here.
    registry.add<N>("NavmeshAgentScript")
        .field("anim", &N::anim)
        .field("Target", &N::Target)
        .field("character", &N::character)
        .field("finalSpeed", &N::finalSpeed)
        .field("MovementTimer", &N::MovementTimer)
        .field("RunningTimer", &N::RunningTimer)
        .field("SoldierFireTimer", &N::SoldierFireTimer)
        .field("prefab_timer", &N::prefab_timer)
        .field("ismoving", &N::ismoving)
        .field("isrunning", &N::isrunning)
        .field("isDestroyed", &N::isDestroyed)
        .field("SoldierHealth", &N::SoldierHealth)
        .field("EnemySoldierCamera", &N::EnemySoldierCamera)
        .field("isFiringStart", &N::isFiringStart)
        .field("isHeadShotBulletHit", &N::isHeadShotBulletHit)
        .field("EnemySoldierMuzzle", &N::EnemySoldierMuzzle)
        .field("isHeadShot", &N::isHeadShot)
        .field("LookPosition", &N::LookPosition)
        .field("HitAPlayer", &N::HitAPlayer)
        .field("StopForHeadShot", &N::StopForHeadShot)
        .message("InitailaizeDeath", &N::InitailaizeDeath);

    using B = BoatEnemyAIscript;
    // The boat soldier answers to the same death message name as the island soldier, so a sender
    // can use one string for both kinds. startFire and stopFire are reachable by name as well.
    registry.add<B>("BoatEnemyAIscript")
        .field("anim", &B::anim)
        .field("Target", &B::Target)
        .field("BoatEnemyStartFiring", &B::BoatEnemyStartFiring)
        .field("isDestroyed", &B::isDestroyed)
        .field("SoldierHealth", &B::SoldierHealth)
        .field("EnemySoldierCamera", &B::EnemySoldierCamera)
        .field("prefab_timer", &B::prefab_timer)
        .field("SoldierFireTimer", &B::SoldierFireTimer)
        .field("EnemySoldierMuzzle", &B::EnemySoldierMuzzle)
        .field("isHeadShot", &B::isHeadShot)
        .message("InitailaizeDeath", &B::InitailaizeDeath)
        .message("startFire", &B::startFire)
        .message("stopFire", &B::stopFire);

    registry.add<EnemyDamageManager>("EnemyDamageManager")
        .field("HP", &EnemyDamageManager::HP)
        .message("ApplyDamage", &EnemyDamageManager::ApplyDamage);
    // A type with its own registerType keeps its list beside its code, so a new field or message
    // of such a type is added there and not here.
    DamageManagerHeli::registerType(registry);
    registry.add<EnemyFireSound>("EnemyFireSound").field("Target", &EnemyFireSound::Target);
    // A type without fields or messages still needs its entry to be known by name; there is simply
    // nothing to chain.
    registry.add<IslandEnemySoldierAI>("IslandEnemySoldierAI");
    registry.add<EnemyBackgroundSound>("EnemyBackgroundSound")
        .field("Target", &EnemyBackgroundSound::Target)
        .field("Player", &EnemyBackgroundSound::Player)
        .field("Enemies", &EnemyBackgroundSound::Enemies);
    HeliAIScriptPoliceChase::registerType(registry);
    HeliBulletHandler::registerType(registry);
    ChaseHeliSpawner::registerType(registry);
    HeliFiringScript::registerType(registry);
    HeliMissileLaunchScript::registerType(registry);
    HeliMissileBulletHandler::registerType(registry);
    SubmarineCollisionWithMines::registerType(registry);
    MineCollisionScript::registerType(registry);
    registry.add<CollisionScript>("CollisionScript");
    Gorrila::registerType(registry);
    EnmeyFiringScript::registerType(registry);
    EnemyMissileTrajectory::registerType(registry);
    DroneBlast::registerType(registry);
    RangeCheckScript::registerType(registry);
    ShipDestroy::registerType(registry);
    ShipsFiringScript::registerType(registry);
    // The hit-counted targets are registered as concrete types. Their base HitCounter has no entry
    // because its pure virtual threshold() makes it abstract, so no object of it can be created.
    JetF16::registerType(registry);
    OilTank::registerType(registry);
    Vehicle::registerType(registry);
}
