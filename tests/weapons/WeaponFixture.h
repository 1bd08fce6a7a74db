#pragma once
// A headless mission corner for the player's weapons: the game fixture (support/GameFixture.h: physics,
// clips, particles, the core, enemy, path and weapon types, flat ground "Ground" as untagged scenery, the
// real event hub on "Broadcaster") with the player's post "Player" far away (so soldiers stand until
// alerted), the scope camera "MainCamera" (tagged so) at (0, 1.5, 0) looking along +z, "PoliceCar" with
// its PoliceBoatSelection, and stand-ins for "SoundManager" and "GameController" that note what they
// are sent. Soldiers, drums, bullets and
// effects are the game's own prefabs.
//
// One journal holds, in order: the sound messages ("Sniper_Gun_Firing" ...), the messages to
// "GameController" ("ShowHUDLayer", "HideHUDLayer", "OnBlastCamera"), and the raised hub lists
// ("headshot", "soldier", "heli", "object").
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Ref.h"
#include "support/GameFixture.h"

class NavmeshAgentScript;
class BoatEnemyAIscript;
class GunFireScriptSniper;
class PoliceBoatSelection;
namespace tw {
class Camera;
}

namespace weapontest {

class WeaponFixture : public tw::test::GameFixture {
protected:
    WeaponFixture();
    ~WeaponFixture() override;

    tw::Camera& mainCamera();
    /// Turns the main camera to look at `point`.
    void aimAt(const glm::vec3& point);
    PoliceBoatSelection& policeCar();
    /// A prefab template, as a scene file names it ({"prefab": name}).
    tw::ObjectRef prefab(const std::string& name);
    tw::GameObject& spawn(const std::string& prefabName, const glm::vec3& position);

    /// An island soldier from its prefab, standing at `feet`, aimed at "Player".
    NavmeshAgentScript& islandSoldier(const glm::vec3& feet);
    /// An enemy boat from its prefab at `position`, sailing a short straight path toward -x; its soldier.
    BoatEnemyAIscript& boatSoldier(const glm::vec3& position);
    /// How many "InitailaizeDeath" messages the soldier's object has received (each soldier made here
    /// carries a counter beside its own component, which answers only the first).
    int deathMessages(const tw::GameObject& soldier) const;
    /// The rifle "SniperGun" with the game's templates, its muzzle "SniperGunSpawner" just below the scope
    /// camera, overlay "SniperviewImage" and "ZoomView".
    GunFireScriptSniper& rifle();

    /// The control layer: "HUDCamera" high above the world looking along +z, with the fire button (a box
    /// tagged "FireButton") in its view, made on first use.
    tw::Camera& hudCamera();
    /// Where the fire button is on the screen, pixels.
    glm::vec2 fireButtonPoint();
    /// A finger down on / lifted from the fire button (or any screen point).
    void press(int finger);
    void press(int finger, const glm::vec2& point);
    void release(int finger);

    /// Steps frames of 1/60 s of real time until `seconds` of game (scaled) time have passed.
    void stepGameSeconds(double seconds);
    /// Live objects of this name (not waiting for removal).
    int countNamed(const std::string& name) const;
    tw::GameObject* findNamed(const std::string& name) const;
    float timeScale();

private:
    void onHeadShot() { note("headshot"); }
    void onSoldier() { note("soldier"); }
    void onHeli() { note("heli"); }
    void onObject() { note("object"); }
};

} // namespace weapontest
