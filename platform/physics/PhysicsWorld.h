#pragma once
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/fwd.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/EngineService.h"

namespace tw {

class Rigidbody;
class WheelCollider;
class CharacterController;
namespace physics_detail {
struct WorldState;
}

/// The physics of one engine, over a Bullet world: colliders, rigid bodies, wheels and character
/// controllers register here while they are enabled on active objects. Each fixed step (0.02 s of scaled
/// time) it brings Bullet up to date with the transforms, drives the wheels, steps once with gravity
/// (0, -9.81, 0), writes the dynamic bodies' poses back to their transforms and then, outside Bullet,
/// sends the contact and trigger call-backs of that step. A scene change clears it of everything that
/// does not survive the load. Main thread only.
///
/// Results repeat exactly for the same inputs (same scene, same calls in the same order).
class PhysicsWorld : public EngineService {
public:
    ServiceOrder order() const override { return ServiceOrder::Physics; }
    static constexpr float kGravity = -9.81f; // metres per second squared, along y

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The engine's world (its service), or null when it has none.
    static PhysicsWorld* of(Engine& engine);
    /// The world of the current engine (Engine::current), or null; for code that holds no component.
    static PhysicsWorld* current();

    void fixedStep(float dt) override;
    void sceneUnloading() override;

    // Queries (Physics forwards here).
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      int layerMask);
    std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius, int layerMask);
    void ignoreCollision(Collider& a, Collider& b, bool ignore);
    bool ignoring(const Collider& a, const Collider& b) const;
    /// Sets the engine's layer collision matrix for the two layers and lets every pair be judged again.
    void ignoreLayerCollision(int layerA, int layerB, bool ignore);
    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& g);

    /// Brings Bullet up to date with every transform and field changed since it last looked (queries and
    /// steps do this themselves; cheap when nothing changed).
    void syncTransforms();

    /// Bullet's own closest-hit ray test on this world, with none of our filtering or bookkeeping: the
    /// baseline against which the benchmarks measure what our layer adds. Returns the hit distance.
    std::optional<float> rawRayTest(const glm::vec3& from, const glm::vec3& to);
    /// Bullet's own stepSimulation of `dt` seconds on this world, with none of our syncing, drag, wheels,
    /// write-back or contact call-backs: the baseline of the step benchmarks.
    void rawStep(float dt);

    /// Objects in the Bullet world (bodies and lone colliders) once it is up to date, for tests and tools.
    int objectCount();

    // Registration, by the components themselves.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void forgetCollider(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    void addWheel(WheelCollider& w);
    void removeWheel(WheelCollider& w);

    physics_detail::WorldState& state() { return *state_; }
    Engine& engine() const { return *engine_; }

private:
    Engine* engine_;
    std::unique_ptr<physics_detail::WorldState> state_;
};

} // namespace tw
