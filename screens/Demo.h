#pragma once
// A two-texture GUI sample: each GUI pass draws `background` at (0, 0) and `button` at (getX(80), 0), each
// sized by its pixels through the reference layout (getX of the width, getY of the height).
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"

namespace tw {
class TypeRegistry;
}

class Demo : public tw::Behaviour {
public:
    tw::TextureRef background;
    tw::TextureRef button;

    void onGui() override;

    static void registerType(tw::TypeRegistry& registry);
};
