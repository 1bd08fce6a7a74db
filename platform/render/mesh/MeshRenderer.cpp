#include "platform/render/mesh/MeshRenderer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/RenderService.h"
#include "platform/scene/GameObject.h"

namespace tw {
namespace {
std::vector<MeshRenderer*>& enabledRenderers() {
    static std::vector<MeshRenderer*> list;
    return list;
}
} // namespace

void MeshRenderer::onEnable() { enabledRenderers().push_back(this); }

void MeshRenderer::onDisable() {
    auto& l = enabledRenderers();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

const std::vector<MeshRenderer*>& MeshRenderer::all() { return enabledRenderers(); }

const Mesh* MeshRenderer::resolvedMesh() const {
    if (cached_ && cachedName_ == mesh.name)
        return cached_;
    cachedName_ = mesh.name;
    cached_ = RenderService::of(engine()).meshes().find(mesh.name);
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
