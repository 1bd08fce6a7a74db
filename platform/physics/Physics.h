#pragma once
#include <glm/vec3.hpp>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/fwd.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Camera.h"

namespace tw {

/// Queries and settings of the current engine's physics world (Engine::current: the engine whose frame,
/// GUI pass or scene load is running), for game code; ignoring contacts acts on the colliders' own world. Main thread only: a call
/// from another thread does nothing but write an error to the log (Bullet's world gives wrong hits
/// under concurrent casts). Without a physics world every query finds nothing.
///
/// Queries see colliders as they are now: ones created, moved, enabled or disabled earlier in the same
/// frame are taken into account. Colliders of inactive objects and disabled colliders are never found; an
/// object destroyed this frame is found until the frame's end removes it.
class Physics {
public:
    static constexpr int kAllLayers = -1;
    /// Every layer but "Ignore Raycast" (layer 2), the default mask of ray casts.
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// The first collider (solid or trigger) along the ray within `maxDistance` metres on the layers of
    /// `layerMask` (bit i = layer i). `direction` need not be unit length; a zero direction finds nothing.
    static std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers);
    static std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kInfinity,
                                             int layerMask = kDefaultRaycastLayers);
    /// Every collider (solid or trigger) touching or inside the sphere, on the layers of `layerMask`, each
    /// once, in the order they joined the world.
    static std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius, int layerMask = kAllLayers);

    /// Makes the two colliders pass through each other without contacts (or stops doing so).
    static void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool getIgnoreCollision(const Collider& a, const Collider& b);
    /// Makes colliders on the two layers pass through each other and skip each other in sweeps (or meet
    /// again). The project sets the matrix at start (content/project.json, "ignoreLayerCollisions").
    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool getIgnoreLayerCollision(int layerA, int layerB);

    /// Index of a named engine layer, or -1 when no layer has that name.
    static int layerIndex(std::string_view name);

    static glm::vec3 gravity();
    static void setGravity(const glm::vec3& g);
};

} // namespace tw
