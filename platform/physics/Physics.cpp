/*
 * Static entry points that find the physics world for each call and forward to it, holding no
 * state of their own. Calls that take colliders use the world of the first collider's engine, the
 * others that of the current engine. Where no world or engine is found, each getter or query
 * returns a neutral or default value.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace tw {

std::optional<RaycastHit> Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                           int layerMask) {
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? w->raycast(origin, direction, maxDistance, layerMask) : std::nullopt;
}

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance, int layerMask) {
    return raycast(ray.origin, ray.direction, maxDistance, layerMask);
}

std::vector<Collider*> Physics::overlapSphere(const glm::vec3& center, float radius, int layerMask) {
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? w->overlapSphere(center, radius, layerMask) : std::vector<Collider*>{};
}

// Only the engine of `a` is asked, so both colliders must belong to the same one.
void Physics::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::of(a.engine()))
        w->ignoreCollision(a, b, ignore);
}

bool Physics::getIgnoreCollision(const Collider& a, const Collider& b) {
    PhysicsWorld* w = PhysicsWorld::of(a.engine());
    return w && w->ignoring(a, b);
}

// Going through the world also refreshes the pairs that already exist. Without a world there are
// none, so writing the engine's layer matrix is enough, and a world installed later reads the same
// matrix.
void Physics::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::current())
        w->ignoreLayerCollision(layerA, layerB, ignore);
    else if (Engine* e = Engine::currentOrNull())
        e->layers().setCollides(layerA, layerB, !ignore);
}

// Reads the engine's matrix directly, so it works without a physics world; with no current engine
// it reports that nothing is ignored.
bool Physics::getIgnoreLayerCollision(int layerA, int layerB) {
    Engine* e = Engine::currentOrNull();
    return e && !e->layers().collides(layerA, layerB);
}

int Physics::layerIndex(std::string_view name) {
    Engine* e = Engine::currentOrNull();
    return e ? e->layers().index(name) : -1;
}

glm::vec3 Physics::gravity() {
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? w->gravity() : glm::vec3(0, PhysicsWorld::kGravity, 0);
}

// Without a world the value is dropped, and gravity() goes on returning the default.
void Physics::setGravity(const glm::vec3& g) {
    if (PhysicsWorld* w = PhysicsWorld::current())
        w->setGravity(g);
}

} // namespace tw
