/*
 * Turns the names used in scripts and bindings into scene objects, and objects into the screen
 * pixel where a touch would reach them. Lookup goes by tag, slash path or plain name, and a null
 * result means nothing matched. The screen point is found separately, so a caller can tell a
 * missing object from one that no camera shows.
 */
#include "platform/app/AutomationTarget.h"

#include <vector>

#include "platform/scene/Camera.h"
#include "platform/scene/Scene.h"

namespace tw {
namespace {

constexpr std::string_view kTagPrefix = "tag:";

// Several roots may share a name, so a root whose remaining path is missing or inactive does not
// end the search; the next root of that name is tried.
GameObject* findByPath(const Scene& scene, std::string_view path, bool includeInactive) {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : scene.roots()) {
        if (root->name() != rootName)
            continue;
        Transform* t =
            slash == std::string_view::npos ? &root->transform() : root->transform().find(path.substr(slash + 1));
        if (t && (includeInactive || t->gameObject().activeInHierarchy()))
            return &t->gameObject();
    }
    return nullptr;
}

} // namespace

GameObject* findAutomationTarget(const Scene& scene, std::string_view target, bool includeInactive) {
    if (target.substr(0, kTagPrefix.size()) == kTagPrefix) {
        std::string_view tag = target.substr(kTagPrefix.size());
        if (GameObject* o = scene.findOneWithTag(tag))
            return o;
        // The scene's own lookup comes first; this wider scan skips objects already waiting to be
        // destroyed, so they do not count as existing.
        if (includeInactive)
            for (const auto& o : scene.objects())
                if (o->compareTag(tag) && !o->destroyPending())
                    return o.get();
        return nullptr;
    }
    if (target.find('/') != std::string_view::npos)
        return findByPath(scene, target, includeInactive);
    if (GameObject* o = scene.find(target))
        return o;
    if (includeInactive)
        for (const auto& o : scene.objects())
            if (o->name() == target && !o->destroyPending())
                return o.get();
    return nullptr;
}

std::string objectPath(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// Cameras that do not render the object's layer are passed over, and `problem` is written only
// when the result is empty.
std::optional<glm::vec2> targetScreenPoint(const GameObject& object, std::string& problem) {
    std::vector<Camera*> cameras = Camera::allCameras(object.scene());
    const glm::vec3 world = object.transform().position();
    bool seen = false;
    glm::vec3 offscreen{0.0f};
    // Drawn last is drawn on top: that is the camera a finger on this spot would reach.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        Camera* camera = *it;
        if (!camera->seesLayer(object.layer()))
            continue;
        seen = true;
        glm::vec3 p = camera->worldToScreenPoint(world);
        glm::vec4 r = camera->pixelRect();
        // The rectangle is x, y, width, height with its edges included: for 0, 0, 1280, 720 the
        // point (1280, 720) still counts. A z of zero or less is behind the camera, where x and y
        // mean nothing.
        if (p.z > 0 && p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w)
            return glm::vec2(p.x, p.y);
        offscreen = p;
    }
    if (!seen)
        problem = "no camera renders layer " + std::to_string(object.layer()) + " of \"" + objectPath(object) + "\"";
    else if (offscreen.z <= 0)
        problem = "\"" + objectPath(object) + "\" is behind the camera";
    else
        problem = "\"" + objectPath(object) + "\" is off the screen at (" + std::to_string(int(offscreen.x)) + ", " +
                  std::to_string(int(offscreen.y)) + ")";
    return std::nullopt;
}

} // namespace tw
