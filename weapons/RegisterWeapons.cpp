/*
 * Gathers the registration of the weapon components behind one call, while each class describes
 * itself in its own registerType().
 */
#include "weapons/RegisterWeapons.h"

#include "platform/scene/TypeRegistry.h"
#include "weapons/GunFireScriptSniper.h"
#include "weapons/HitMarker.h"
#include "weapons/MachineGunFiring.h"
#include "weapons/MiniGunRotation.h"
#include "weapons/MissileBulletScript.h"
#include "weapons/MissileTrajectory.h"
#include "weapons/MoverBullet.h"
#include "weapons/PoliceBoatSelection.h"
#include "weapons/SniperBulletScript.h"
#include "weapons/MissileLauncherScriptInZoom.h"
#include "weapons/MissileLauncher.h"
#include "weapons/LauncherMissile.h"

// A new component needs its header above and a line here. Names of fields and messages are kept in
// the classes' own registerType(), so a change to those does not touch this list.
void registerWeapons(tw::TypeRegistry& registry) {
    PoliceBoatSelection::registerType(registry);
    GunFireScriptSniper::registerType(registry);
    SniperBulletScript::registerType(registry);
    HitMarker::registerType(registry);
    MachineGunFiring::registerType(registry);
    MiniGunRotation::registerType(registry);
    MissileTrajectory::registerType(registry);
    MoverBullet::registerType(registry);
    MissileBulletScript::registerType(registry);
    MissileLauncherScriptInZoom::registerType(registry);
    MissileLauncher::registerType(registry);
    LauncherMissile::registerType(registry);
}
