/*
 * Prepares an engine for HUD tests and turns named objects or HUD points into input. A tap looks
 * up the object, projects its position through the HUD camera and sends the press and release,
 * with a frame after each so that components see them separately. build() has to come before the
 * helpers that project points, since it brings in the camera.
 */
#include "support/HudFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "controls/ControlsRegistration.h"
#include "core/Constants.h"
#include "core/GameGlobals.h"
#include "core/RegisterCore.h"
#include "platform/audio/Audio.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/render/Render.h"
#include "platform/scene/Camera.h"
#include "screens/ScreensRegistration.h"

namespace tw::test {

namespace {
constexpr const char* kHudCamera = R"(
  {"name": "HUDCamera", "tag": "HUDCamera", "layer": "HUD",
   "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5, "depth": 1,
                   "cullingMask": 256, "clearFlags": "Depth"}]})";
}

HudFixture::HudFixture(bool loadSounds) {
    resetGameGlobals();
    TypeRegistry& r = engine().registry();
    registerAudio(r);
    installAudio(engine(), /*headless=*/true, loadSounds);
    registerRender(r);
    installRender(engine());
    registerPhysics(r);
    installPhysics(engine());
    registerCore(r);
    registerControls(r);
    registerScreens(r);
    engine().screen().width = 1280;
    engine().screen().height = 720;
}

// The engine goes first, so whatever its objects change in the globals while being destroyed is
// wiped by the reset after it.
HudFixture::~HudFixture() {
    engine_.reset();
    resetGameGlobals();
}

void HudFixture::build(const std::string& json) {
    nlohmann::json doc = nlohmann::json::parse(json);
    // The first document gets the HUD camera, so its references can name it.
    if (!scene().findAny("HUDCamera"))
        doc["objects"].insert(doc["objects"].begin(), nlohmann::json::parse(kHudCamera));
    SceneLoader loader(engine());
    // Building and waking are separate steps: the whole document is built before activate() is
    // called on the result.
    auto built = loader.build(doc, "fixture.json");
    loader.activate(built);
}

// A missing name records a failure but does not stop the test, so a placeholder is created to keep
// the returned reference valid. It is named "missing ..." so that a later lookup of the same name
// fails again.
GameObject& HudFixture::object(const std::string& name) {
    GameObject* o = scene().findAny(name);
    if (!o) {
        ADD_FAILURE() << "no object " << name;
        o = scene().createObject("missing " + name);
    }
    return *o;
}

// The camera's half height of 5 spreads 10 units over 720 pixels, 72 per unit. The HUD point (1,
// 0) therefore lands at x = 640 + 72 = 712, y = 360.
glm::vec2 HudFixture::screenOf(glm::vec3 hudPoint) {
    Camera* hud = object("HUDCamera").getComponent<Camera>();
    glm::vec3 p = hud->worldToScreenPoint(hudPoint);
    return {p.x, p.y};
}

glm::vec2 HudFixture::screenOf(const std::string& name) {
    return screenOf(object(name).transform().position());
}

void HudFixture::mouseDown(glm::vec2 p) {
    engine().input().mouseMove(p);
    engine().input().mouseButtonEvent(0, true, p);
    step();
}

void HudFixture::mouseMove(glm::vec2 p) {
    engine().input().mouseMove(p);
    step();
}

// The point may differ from that of the press, which makes the release the end of a drag.
void HudFixture::mouseUp(glm::vec2 p) {
    engine().input().mouseMove(p);
    engine().input().mouseButtonEvent(0, false, p);
    step();
}

// The point is taken once, before the press, so the release lands on the same spot even if the
// press moves or hides the object.
void HudFixture::tap(const std::string& name) {
    glm::vec2 p = screenOf(name);
    mouseDown(p);
    mouseUp(p);
}

// The id ties the later moves and the release to this finger, so several can be down at once.
void HudFixture::fingerDown(int id, glm::vec2 p) {
    engine().input().fingerEvent(id, TouchPhase::Began, p);
    step();
}

void HudFixture::fingerMove(int id, glm::vec2 p) {
    engine().input().fingerEvent(id, TouchPhase::Moved, p);
    step();
}

void HudFixture::fingerUp(int id, glm::vec2 p) {
    engine().input().fingerEvent(id, TouchPhase::Ended, p);
    step();
}

} // namespace tw::test
