#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"

namespace tw {

enum class LightType { Directional, Point };
template <>
struct EnumNames<LightType> {
    static constexpr std::array<const char*, 2> names{"Directional", "Point"};
};

/// A light. A directional light is the sun: it shines along its object's forward, everywhere. A point
/// light shines from its object's position and fades to nothing at `range` metres. Intensity 1 is
/// ordinary daylight; a disabled light (or one of intensity 0) gives none. The nearest few point lights
/// to each camera light the scene.
class Light : public Behaviour {
public:
    LightType lightType = LightType::Point;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f; // metres, point lights

    void onEnable() override;
    void onDisable() override;

    /// Enabled lights on the scene's active objects.
    static const std::vector<Light*>& all(const Scene& scene);
};

} // namespace tw
