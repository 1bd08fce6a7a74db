#pragma once
// The left-handed HUD: while the stored "left_handed_hud" is 1, each of `Controls` sits mirrored across the
// screen's middle (local x negated), so the fire and zoom controls come to the left thumb and what was
// there goes right. Follows the setting within the frame it changes (after the frame's updates).
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

class LeftHandedHud : public tw::Behaviour {
public:
    std::vector<tw::ObjectRef> Controls;

    void lateUpdate() override;

    bool mirrored() const { return mirrored_; }
    void setMirroredIgnored(bool) {}

    static void registerType(tw::TypeRegistry& registry);

private:
    bool mirrored_ = false;
};
