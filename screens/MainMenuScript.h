#pragma once
// Puts the menu's slider at its maximum when the menu starts.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
class UISlider;
} // namespace tw

class MainMenuScript : public tw::Behaviour {
public:
    tw::Ref<tw::UISlider> slider;

    void start() override;
    static void registerType(tw::TypeRegistry& registry);
};
