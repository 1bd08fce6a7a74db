#pragma once
// At creation asks the engine for 60 frames per second, unless the player stored a frame rate of their
// own in the settings (which then stands).
#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
}

class SetFPS : public tw::Behaviour {
public:
    static constexpr int kFrameRate = 60;

    void awake() override;

    static void registerType(tw::TypeRegistry& registry);
};
