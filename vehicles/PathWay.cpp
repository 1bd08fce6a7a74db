#include "vehicles/PathWay.h"

#include "platform/scene/GameObject.h"

namespace {

// Depth first in hierarchy order, active objects only (an inactive object hides its children too). Tested
// by the objects' own flags: while the path object wakes, the engine has not yet marked its children active
// in the hierarchy, but the path object itself is, so the chain of own flags decides.
void collect(tw::GameObject& object, std::vector<tw::ObjectRef>& out) {
    if (!object.activeSelf() || object.destroyPending())
        return;
    out.emplace_back(&object);
    for (tw::Transform* child : object.transform().children())
        collect(child->gameObject(), out);
}

} // namespace

void PathWay::awake() {
    std::vector<tw::ObjectRef> all;
    collect(gameObject(), all);
    // The first entry is the path object itself, which is not a way-point.
    nodes.assign(all.begin() + (all.empty() ? 0 : 1), all.end());
}
