#pragma once
// Hides the fire control when the scene starts; the aim control shows it when the player takes aim.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

class EnableCONTROLS : public tw::Behaviour {
public:
    tw::ObjectRef FireButton;

    void start() override;
    static void registerType(tw::TypeRegistry& registry);
};
