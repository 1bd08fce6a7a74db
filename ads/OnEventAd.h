#pragma once
// On a screen layer: showing it shows an interstitial (kind Int) or a medium rectangle at the bottom left
// (kind RectBanner); hiding it removes the medium rectangle (an interstitial leaves nothing behind).
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"

namespace tw {
class TypeRegistry;
}

enum class AdType { RectBanner = 0, Int = 1 };

namespace tw {
template <> struct EnumNames<AdType> { static constexpr std::array<const char*, 2> names{"RectBanner", "Int"}; };
} // namespace tw

class OnEventAd : public tw::Behaviour {
public:
    AdType type = AdType::RectBanner;

    void onEnable() override;
    void onDisable() override;
    static void registerType(tw::TypeRegistry& registry);
};
