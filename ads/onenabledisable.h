#pragma once
// On a screen layer: showing the layer shows an interstitial and the top banner; hiding it removes both
// banners (also a medium rectangle someone else showed).
#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
}

class onenabledisable : public tw::Behaviour {
public:
    void onEnable() override;
    void onDisable() override;
    static void registerType(tw::TypeRegistry& registry);
};
