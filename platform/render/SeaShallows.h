#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.h"

namespace tw {

/// Shallow water round a shore: the sea turns towards its material's shallow colour inside an ellipse on
/// the water centred on this object and turned with its yaw, `size` metres across along the object's x and
/// z (times its scale). The water is shallowest over the inner part and deepens over the outer `fade` of
/// the radius, reaching the open sea's colour at the ellipse's edge. The sea works the colour out per
/// vertex, so it costs the pixels nothing.
class SeaShallows : public Behaviour {
public:
    glm::vec2 size{100.0f, 100.0f}; // metres, along the object's x and z
    float fade = 0.5f;              // the outer part of the radius, 0..1, over which the water deepens

    void onEnable() override;
    void onDisable() override;

    /// Enabled shallows on the scene's active objects.
    static const std::vector<SeaShallows*>& all(const Scene& scene);
};

} // namespace tw
