/*
 * Enters a light in its scene's enabled list and takes it out again; all() reads that list.
 */
#include "platform/render/Light.h"

#include <algorithm>
#include "platform/scene/Scene.h"

namespace tw {
void Light::onEnable() { gameObject().scene().addEnabled(*this); }

void Light::onDisable() { gameObject().scene().removeEnabled(*this); }

const std::vector<Light*>& Light::all(const Scene& scene) { return scene.enabled<Light>(); }

} // namespace tw
