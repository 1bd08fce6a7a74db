#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
class UISlider;
} // namespace tw

/// Holds its object's height (world y) at the slider's value every frame, keeping x and z: the drone's
/// height control. The drone's crash switches it off.
class BirdController : public tw::Behaviour {
public:
    tw::Ref<tw::UISlider> slider; // the height slider

    void update() override;

    static void registerType(tw::TypeRegistry& registry);

private:
    bool warned_ = false;
};
