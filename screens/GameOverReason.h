#pragma once
// On the game-over layer: when the layer shows, `Text` says why the mission was lost (the level
// controller's LossReason on the "GameController" object), followed by `Prompt` on a second line. Without a
// reason (or without the controller) the text is left as the scene wrote it.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

class GameOverReason : public tw::Behaviour {
public:
    tw::ObjectRef Text;
    std::string Prompt = "Try again?";

    void onEnable() override;

    static void registerType(tw::TypeRegistry& registry);
};
