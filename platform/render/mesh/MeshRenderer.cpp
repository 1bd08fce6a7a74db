/*
 * Keeps enabled mesh renderers registered with their scene and turns their mesh and material names
 * into library objects, remembering the mesh between calls but looking the material up each time.
 */
#include "platform/render/mesh/MeshRenderer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/RenderService.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace tw {
void MeshRenderer::onEnable() { gameObject().scene().addEnabled(*this); }

void MeshRenderer::onDisable() { gameObject().scene().removeEnabled(*this); }

const std::vector<MeshRenderer*>& MeshRenderer::all(const Scene& scene) { return scene.enabled<MeshRenderer>(); }

const Mesh* MeshRenderer::resolvedMesh() const {
    // Only a hit is reused: after a miss, or once `mesh.name` changes, the library is asked again.
    if (cached_ && cachedName_ == mesh.name)
        return cached_;
    cachedName_ = mesh.name;
    cached_ = RenderService::of(engine()).meshes().find(mesh.name);
    // Set once per component, so a later unknown name on it stays silent.
    if (!cached_ && !warned_) {
        warned_ = true;
        Log::warning("MeshRenderer on \"" + gameObject().name() + "\": no mesh named \"" + mesh.name + "\"");
    }
    return cached_;
}

const Material& MeshRenderer::resolvedMaterial() const { return RenderService::of(engine()).materials().get(material.name); }

Bounds MeshRenderer::bounds() const {
    const Mesh* m = resolvedMesh();
    if (!m)
        return {transform().position(), glm::vec3(0.0f)};
    return m->bounds().transformed(transform().localToWorldMatrix());
}

} // namespace tw
