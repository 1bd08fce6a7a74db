#pragma once
// Shows or hides a HUD object a control holds by reference. A reference the scene left empty (or whose
// object is gone) leaves the step undone and writes a debug line naming the component and the field.
#include <string_view>

#include "platform/scene/Ref.h"

namespace tw {
class Camera;
}

class HudShow {
public:
    static void set(const tw::ObjectRef& object, bool shown, std::string_view owner, std::string_view field);
    /// Enables or disables a referenced camera, with the same rule.
    static void enable(const tw::Ref<tw::Camera>& camera, bool on, std::string_view owner, std::string_view field);
};
