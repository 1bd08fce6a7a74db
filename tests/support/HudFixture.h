#pragma once
// A fixture for the mission HUD's controls and layers: an engine with the core, render, physics,
// controls and screens types, an orthographic "HUDCamera" that sees the HUD layer, and helpers that feed
// input the way the drivers do: the primary mouse button (which stands in for finger 0) or fingers of a
// touch device. Points are HUD world positions projected through the HUD camera.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "support/EngineFixture.h"

namespace tw::test {

class HudFixture : public EngineFixture {
protected:
    /// `loadSounds`: synthesise the game's sounds (scenes that name clips need them).
    explicit HudFixture(bool loadSounds = false);
    ~HudFixture() override;

    /// Builds scene objects from a JSON document ({"objects": [...]}) into the live scene and wakes them.
    /// The first document also gets the HUD camera ("HUDCamera", orthographic size 5 at the origin,
    /// looking along +z), which its references may name.
    void build(const std::string& json);
    /// Any object by name, active or not; fails the test when missing.
    GameObject& object(const std::string& name);

    /// The screen point of a HUD world point.
    glm::vec2 screenOf(glm::vec3 hudPoint);
    glm::vec2 screenOf(const std::string& object);

    // The primary mouse button; each call runs one frame.
    void mouseDown(glm::vec2 p);
    void mouseMove(glm::vec2 p);
    void mouseUp(glm::vec2 p);
    /// A press and release on the object (two frames).
    void tap(const std::string& name);

    // Fingers (call setTouchPlatform(true) for components that read the touch list); each runs one frame.
    void fingerDown(int id, glm::vec2 p);
    void fingerMove(int id, glm::vec2 p);
    void fingerUp(int id, glm::vec2 p);
};

} // namespace tw::test
