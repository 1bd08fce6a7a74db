#pragma once
// The colour-blind crosshair: while the stored "colourblind_crosshair" is 1, the machine guns of the scene
// show `OnTarget` over a target and `Idle` over nothing (told apart by shape and contrast, not by red and
// green); otherwise their own pictures. Follows the setting within the frame it changes.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"

class MachineGunFiring;
namespace tw {
class TypeRegistry;
}

class CrosshairStyle : public tw::Behaviour {
public:
    tw::SpriteRef OnTarget;
    tw::SpriteRef Idle;

    void lateUpdate() override;

    bool colourBlind() const { return applied_ == 1; }
    void setIgnored(bool) {}

    static void registerType(tw::TypeRegistry& registry);

private:
    int applied_ = -1; // -1 not yet looked at, else the setting last applied
    struct Original {
        tw::Ref<MachineGunFiring> gun;
        tw::SpriteRef red, green;
    };
    std::vector<Original> originals_;
};
