#pragma once
// What the scene benchmarks do before their timed frames: let the scene settle, then press the objective
// layer's start button as a player's click would, each step one frame of the benchmark's own kind.
#include <glm/vec2.hpp>
#include <optional>
#include <string>

#include "platform/app/AutomationTarget.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace tw::bench {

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
