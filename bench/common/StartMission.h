#pragma once
// What the scene benchmarks do before their timed frames: make the engine as the executable does with a
// mission's scene loaded, let the scene settle, then press the objective layer's start button as a
// player's click would, each step one frame of the benchmark's own kind.
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

#include "app/GameHooks.h"
#include "app/Registration.h"
#include "platform/app/AutomationTarget.h"
#include "platform/app/ProjectSettings.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace tw::bench {

inline std::string content(const std::string& rel) {
    return std::string(TIDEWATCH_SOURCE_DIR) + "/content/" + rel;
}

/// The engine and the game's hooks into it, kept together since the hooks outlive no engine.
struct LoadedMission {
    std::unique_ptr<Engine> engine;
    GameHooks hooks;
};

/// The engine as the executable makes it at 1280x720, its settings in `prefsFile`, mission `n` selected
/// and the patrol-boat scene loaded.
inline LoadedMission loadMission(int n, bool headless, const std::string& prefsFile) {
    LoadedMission m;
    m.engine = std::make_unique<Engine>();
    Engine& e = *m.engine;
    e.setContentDir(content(""));
    e.setPrefs(Prefs(prefsFile));
    e.screen().width = 1280;
    e.screen().height = 720;
    ProjectSettings::load(content("project.json")).apply(e);
    registerGame(e, m.hooks, headless);
    e.scenes().loadBuildList(content("scenes/build.json"));
    m.hooks.selectMission(e, n);
    e.scenes().loadSceneNow("GamePlayPoliceBoat");
    return m;
}

template <class Frame> void pressStartMission(Engine& e, Frame frame) {
    for (int i = 0; i < 5; ++i)
        frame();
    GameObject* button = findAutomationTarget(e.scene(), "StartMissionButton");
    std::string problem;
    if (std::optional<glm::vec2> p = button ? targetScreenPoint(*button, problem) : std::nullopt) {
        e.input().mouseButtonEvent(0, true, *p);
        frame();
        e.input().mouseButtonEvent(0, false, *p);
        frame();
    }
}

} // namespace tw::bench
