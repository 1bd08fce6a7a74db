/*
 * Lists each patch with its scene while it is enabled, so all() returns a kept list instead of
 * searching objects.
 */
#include "platform/render/SeaShallows.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace tw {
void SeaShallows::onEnable() { gameObject().scene().addEnabled(*this); }

void SeaShallows::onDisable() { gameObject().scene().removeEnabled(*this); }

const std::vector<SeaShallows*>& SeaShallows::all(const Scene& scene) { return scene.enabled<SeaShallows>(); }

} // namespace tw
