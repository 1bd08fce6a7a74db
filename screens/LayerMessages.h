#pragma once
// What the in-level layers share: messages by name to the level controller on the scene object
// "GameController" (nothing happens when the scene has none) and the reload of the current scene by its
// build index.
#include <string_view>

namespace tw {
class Engine;
}

class LayerMessages {
public:
    static void toGameController(tw::Engine& engine, std::string_view message);
    /// Loads the active scene again (at the end of the frame), by its build index.
    static void reloadCurrentScene(tw::Engine& engine);
};
