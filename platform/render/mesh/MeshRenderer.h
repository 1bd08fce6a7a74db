#pragma once
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Bounds.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"

namespace tw {

class Mesh;
struct Material;

/// Draws a mesh of the mesh library ("box", "sphere", "water" ...) with a material, tinted by `color`
/// (multiplied with the material's colour, so one material serves props of many colours and they still
/// draw in one instanced batch). Composite models are prefab hierarchies of these. The object's layer
/// decides which cameras see it.
class MeshRenderer : public Behaviour {
public:
    MeshRef mesh{"box"};
    MaterialRef material; // empty: "default"
    Color color = Color::white();
    int sortingOrder = 0; // transparent materials: drawn in this order first, then back to front

    void onEnable() override;
    void onDisable() override;

    /// Enabled renderers on active objects, in no particular order.
    static const std::vector<MeshRenderer*>& all(const Scene& scene);

    /// The mesh (null when the name is unknown: nothing is drawn, one warning).
    const Mesh* resolvedMesh() const;
    const Material& resolvedMaterial() const;
    /// World-space box around the drawn mesh; zero-sized at the object when there is no mesh.
    Bounds bounds() const;

private:
    mutable const Mesh* cached_ = nullptr;
    mutable std::string cachedName_;
    mutable bool warned_ = false;
};

} // namespace tw
