// Every shape of screen a phone, a tablet or a window may have: the tap target of every control a player
// or a script taps by name lies inside the window, in every layer of the menus and the mission, also after
// the window changes size under a running scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Constants.h"
#include "platform/physics/Collider.h"
#include "platform/render/gui/ScreenAnchor.h"
#include "platform/render/gui/UIElement.h"
#include "platform/render/gui/UISlider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "screens/ChangeMissionScript.h"
#include "support/MenuFixture.h"

namespace tw::test {
namespace {

struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape kShapes[] = {{"4:3", 1024, 768}, {"16:10", 1280, 800}, {"16:9", 1280, 720}, {"21:9", 1680, 720}};

// The names a player or a script taps (README, "Stable object names").
const std::set<std::string> kTapped{
    "PlayButton",    "MoreApps",       "Exitbutton",     "ExitYesButton",      "ExitNoButton",
    "FreeCoinsButton", "PrivacyButton", "PrivacyPolicyButton", "TermsYesButton", "TermsNoButton",
    "LeftButton",    "RightButton",    "BackToMainMenu", "StartMission",       "OkButton",
    "StartMissionButton", "AimButton", "SniperZoomButton", "FireButton",       "PauseButton",
    "HelpButton",    "ReverseButton",  "ResumeButton",   "RetryButton",        "HomeButton",
    "ContinueGame",  "ReviewButton",   "FeedBack",       "CloseButton"};

// The operations' controls a player or a script taps, beside the names above.
const std::set<std::string> kOperationTapped{"ZoomButton", "SwitchWeapon", "UpButton", "DownButton", "Knob"};

class ScreenShapesTest : public MenuFixture {
protected:
    void resize(int w, int h) {
        engine().screen().width = w;
        engine().screen().height = h;
    }
    void openAt(const std::string& scene, const Shape& s, int mission = 1) {
        resize(s.width, s.height);
        Constants::LevelCount = mission;
        engine().prefs().setInt(Constants::PLAYER_PREF_CURRENT_LEVEL_WEAPON,
                                ChangeMissionScript::kWeapon[size_t(mission - 1)]);
        open(scene);
    }
    static Camera* viewOf(Scene& scene, const GameObject& o) {
        std::vector<Camera*> cams = Camera::allCameras(scene);
        for (auto it = cams.rbegin(); it != cams.rend(); ++it)
            if ((*it)->seesLayer(o.layer()))
                return *it;
        return nullptr;
    }
    // Every tapped control now showing: its collider's box, seen through its camera, inside the window.
    void expectTapTargetsInside(const std::string& where, std::set<std::string>* seen = nullptr) {
        const float w = float(engine().screen().width), h = float(engine().screen().height);
        for (const auto& holder : scene().objects()) {
            GameObject& o = *holder;
            if ((!kTapped.count(o.name()) && !kOperationTapped.count(o.name())) || !o.activeInHierarchy())
                continue;
            Collider* c = o.getComponent<Collider>();
            Camera* cam = viewOf(scene(), o);
            if (!c || !c->enabled() || !cam)
                continue;
            const ShapeDesc d = c->shapeDesc();
            const glm::mat4& m = o.transform().localToWorldMatrix();
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 corner = d.center + 0.5f * d.size * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, 0);
                const glm::vec3 p = cam->worldToScreenPoint(glm::vec3(m * glm::vec4(corner, 1.0f)));
                EXPECT_TRUE(p.x >= -0.5f && p.x <= w + 0.5f && p.y >= -0.5f && p.y <= h + 0.5f)
                    << where << ": " << o.name() << " reaches " << p.x << "," << p.y << " of " << w << "x" << h;
            }
            if (seen)
                seen->insert(o.name());
        }
        for (const auto& holder : scene().objects())
            if (holder->activeInHierarchy())
                for (UIElement* e : holder->getComponents<UIElement>()) {
                    const Rect r = e->screenRect();
                    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= w + 0.5f && r.y + r.height <= h + 0.5f)
                        << where << ": " << holder->name() << " " << r.x << "," << r.y << " " << r.width << "x"
                        << r.height;
                }
    }
    // Shows each of the named objects in turn (a dialog, a layer), checking what it brings up.
    void expectEveryLayer(const std::string& where, const std::vector<std::string>& layers,
                          std::set<std::string>& seen) {
        expectTapTargetsInside(where, &seen);
        for (const std::string& path : layers) {
            const size_t slash = path.find('/');
            const std::string root = path.substr(0, slash);
            GameObject* layer = nullptr;
            for (const auto& holder : scene().objects())
                if (!holder->transform().parent() && holder->name() == root) {
                    Transform* t = slash == std::string::npos ? &holder->transform()
                                                              : holder->transform().find(path.substr(slash + 1));
                    layer = t ? &t->gameObject() : nullptr;
                    break;
                }
            ASSERT_NE(layer, nullptr) << path;
            const bool was = layer->activeSelf();
            layer->setActive(true);
            expectTapTargetsInside(where + " " + path, &seen);
            layer->setActive(was);
        }
    }
};

// A path below any root object ("HUD/GameOverLayer") or a root itself found by its own name.
const std::vector<std::string> kMenuLayers{"ExitBackGround", "ConsentManager/TermsPanel"};
const std::vector<std::string> kSelectionLayers{"PreviousLevelUnlockScreen"};
const std::vector<std::string> kMissionLayers{"HUD/GamePausedLayer", "HUD/GameOverLayer",
                                              "HUD/LevelAccomplishedLayer", "HUD/AppReviewLayer"};

TEST_F(ScreenShapesTest, EveryTappedControlLiesInsideTheWindowOnEveryShape) {
    for (const Shape& s : kShapes) {
        std::set<std::string> seen;
        openAt("MainMenu", s);
        expectEveryLayer(std::string("MainMenu ") + s.name, kMenuLayers, seen);
        openAt("LevelSelectionNew", s);
        expectEveryLayer(std::string("LevelSelectionNew ") + s.name, kSelectionLayers, seen);
        openAt("GamePlayPoliceBoat", s, 1);
        expectTapTargetsInside(std::string("mission 1 objective ") + s.name, &seen);
        tap("StartMissionButton");
        tap("AimButton"); // the aimed view brings up the scope and the fire control
        expectEveryLayer(std::string("mission 1 ") + s.name, kMissionLayers, seen);
        openAt("GamePlayPoliceBoat", s, 2);
        tap("StartMissionButton"); // the driving and firing controls show once the mission runs
        expectEveryLayer(std::string("mission 2 ") + s.name, {}, seen);
        std::string missing;
        for (const std::string& n : kTapped)
            if (!seen.count(n))
                missing += " " + n;
        EXPECT_EQ(missing, "") << s.name << ": never on screen";
    }
}

// The reverse button keeps its share of the width while the throttle gauge beside it is sized by the
// height: on a narrow screen the two must still not meet (the gauge's whole travel of the handle counted).
TEST_F(ScreenShapesTest, TheReverseButtonKeepsClearOfTheThrottleGaugeOnEveryShape) {
    for (const Shape& s : kShapes) {
        openAt("GamePlayPoliceBoat", s, 1);
        tap("StartMissionButton");
        const GameObject* reverse = scene().find("ReverseButton");
        const GameObject* slider = scene().find("Slider");
        ASSERT_TRUE(reverse && slider && reverse->activeInHierarchy()) << s.name;
        const UISlider* gauge = slider->getComponent<UISlider>();
        const Collider* c = reverse->getComponent<Collider>();
        Camera* cam = viewOf(scene(), *reverse);
        ASSERT_TRUE(gauge && c && cam) << s.name;
        // The gauge in GUI pixels (origin top-left): the track, widened to the handle and lengthened by
        // half a handle at either end of its travel.
        const Rect track = gauge->screenRect(), handle = gauge->handleRect();
        const float gx0 = std::min(track.x, handle.x), gx1 = std::max(track.x + track.width, handle.x + handle.width);
        const float gy0 = track.y - 0.5f * handle.height, gy1 = track.y + track.height + 0.5f * handle.height;
        // The button's tap target, in the same pixels.
        const ShapeDesc d = c->shapeDesc();
        const glm::mat4& m = reverse->transform().localToWorldMatrix();
        const float h = float(engine().screen().height);
        float bx0 = 1e9f, bx1 = -1e9f, by0 = 1e9f, by1 = -1e9f;
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 corner = d.center + 0.5f * d.size * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, 0);
            const glm::vec3 p = cam->worldToScreenPoint(glm::vec3(m * glm::vec4(corner, 1.0f)));
            bx0 = std::min(bx0, p.x), bx1 = std::max(bx1, p.x);
            by0 = std::min(by0, h - p.y), by1 = std::max(by1, h - p.y);
        }
        const bool apart = bx0 >= gx1 || bx1 <= gx0 || by0 >= gy1 || by1 <= gy0;
        EXPECT_TRUE(apart) << s.name << ": reverse " << bx0 << ".." << bx1 << " x " << by0 << ".." << by1
                           << " meets the gauge " << gx0 << ".." << gx1 << " x " << gy0 << ".." << gy1;
    }
}

// The operations' own controls, shown once the operation runs, and their layers, on every shape.
TEST_F(ScreenShapesTest, EveryOperationsControlsLieInsideTheWindowOnEveryShape) {
    for (const Shape& s : kShapes)
        for (const char* op : {"DeepPatrol", "SkyWatch", "DroneRun", "HarbourStrike", "StrikePost"}) {
            std::set<std::string> seen;
            openAt(op, s);
            expectTapTargetsInside(std::string(op) + " objective " + s.name, &seen);
            tap("StartMissionButton");
            expectEveryLayer(std::string(op) + " " + s.name, kMissionLayers, seen);
            for (const std::string& n : {std::string("PauseButton"), std::string("HelpButton")})
                EXPECT_TRUE(seen.count(n)) << op << " " << s.name << ": " << n << " never on screen";
            if (std::string(op) == "DeepPatrol") { // the stick's pad and the depth buttons with them
                for (const char* n : {"Knob", "UpButton", "DownButton"})
                    EXPECT_TRUE(seen.count(n)) << op << " " << s.name << ": " << n << " never on screen";
            }
        }
}

// The Sky watch radar is a disc seen from above through a little viewport of its own: on every shape,
// opened there or resized to it, it is drawn round (as wide as high, not cut at the viewport's sides).
TEST_F(ScreenShapesTest, TheSkyWatchRadarIsDrawnRoundOnEveryShape) {
    auto expectRound = [&](const std::string& where) {
        GameObject* cameraAt = scene().find("RadarCamera");
        Transform* disc = cameraAt ? cameraAt->transform().find("Scope") : nullptr;
        Camera* cam = cameraAt ? cameraAt->getComponent<Camera>() : nullptr;
        ASSERT_TRUE(disc && cam) << where;
        // The disc's square in screen pixels (the cylinder's radius is half its scale), clipped to the
        // viewport, which is what the player sees of it.
        const glm::vec4 view = cam->pixelRect();
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 local{i & 1 ? 0.5f : -0.5f, 0.0f, i & 2 ? 0.5f : -0.5f};
            const glm::vec3 p = cam->worldToScreenPoint(disc->transformPoint(local));
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        x0 = std::max(x0, view.x), x1 = std::min(x1, view.x + view.z);
        y0 = std::max(y0, view.y), y1 = std::min(y1, view.y + view.w);
        EXPECT_GT(x1 - x0, 100.0f) << where;
        EXPECT_NEAR(x1 - x0, y1 - y0, 1.0f) << where << ": drawn " << x1 - x0 << " wide, " << y1 - y0 << " high";
        EXPECT_TRUE(view.x >= 0 && view.y >= 0 && view.x + view.z <= float(engine().screen().width) + 0.5f &&
                    view.y + view.w <= float(engine().screen().height) + 0.5f)
            << where << ": the radar's viewport leaves the window";
    };
    for (const Shape& s : kShapes) {
        openAt("SkyWatch", s);
        tap("StartMissionButton");
        expectRound(std::string("SkyWatch ") + s.name);
    }
    for (const Shape& s : kShapes) { // live, from the last shape opened
        resize(s.width, s.height);
        step();
        expectRound(std::string("SkyWatch resized to ") + s.name);
    }
}

TEST_F(ScreenShapesTest, ALiveResizeKeepsEveryControlInside) {
    for (const char* sceneName : {"MainMenu", "LevelSelectionNew", "GamePlayPoliceBoat"}) {
        openAt(sceneName, kShapes[2]);
        if (std::string(sceneName) == "GamePlayPoliceBoat") {
            tap("StartMissionButton");
            tap("AimButton");
        }
        std::set<std::string> seen;
        for (const Shape& s : {kShapes[0], kShapes[3], kShapes[1], kShapes[2]}) {
            resize(s.width, s.height);
            step();
            expectEveryLayer(std::string(sceneName) + " resized to " + s.name,
                             std::string(sceneName) == "MainMenu" ? kMenuLayers
                             : std::string(sceneName) == "LevelSelectionNew" ? kSelectionLayers
                                                                            : kMissionLayers,
                             seen);
        }
    }
}

TEST_F(ScreenShapesTest, AnAnchoredObjectKeepsItsCornerAndABackgroundCoversTheScreen) {
    resize(1280, 720);
    build(R"({"objects": [
      {"name": "Cam", "layer": "HUD", "transform": {"position": [0, 0, -10]},
       "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5}]},
      {"name": "Corner", "layer": "HUD", "transform": {"position": [7.89, 4.0, 0], "scale": [2, 2, 1]},
       "components": [{"type": "ScreenAnchor", "anchor": "UpperRight"}]},
      {"name": "Back", "layer": "HUD", "transform": {"position": [0, 0, 5]},
       "components": [{"type": "ScreenAnchor", "anchor": "MiddleCenter", "coverScreen": true}]}
    ]})");
    Transform& corner = scene().find("Corner")->transform();
    Transform& back = scene().find("Back")->transform();
    struct Case {
        int w, h;
        glm::vec3 position, scale, backScale;
    };
    // 16:9 as authored; 4:3 pulls in from the right edge (6.667) and shrinks by 0.75; 21:9 keeps the
    // distance and the size while the background grows by 1.3125; back to 16:9 restores everything.
    for (const Case& c : {Case{1280, 720, {7.889f, 4.0f, 0}, {2, 2, 1}, {1, 1, 1}},
                          Case{1024, 768, {5.917f, 4.25f, 0}, {1.5f, 1.5f, 1}, {1, 1, 1}},
                          Case{1680, 720, {10.667f, 4.0f, 0}, {2, 2, 1}, {1.3125f, 1.3125f, 1}},
                          Case{1280, 720, {7.889f, 4.0f, 0}, {2, 2, 1}, {1, 1, 1}}}) {
        resize(c.w, c.h);
        step();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(corner.localPosition()[i], c.position[i], 2e-3f) << c.w << "x" << c.h << " axis " << i;
            EXPECT_NEAR(corner.localScale()[i], c.scale[i], 1e-4f) << c.w << "x" << c.h << " axis " << i;
            EXPECT_NEAR(back.localScale()[i], c.backScale[i], 1e-4f) << c.w << "x" << c.h << " axis " << i;
        }
    }
}

} // namespace
} // namespace tw::test
