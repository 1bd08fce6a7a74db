#pragma once
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace tw::test {

/// Writes every contact and trigger call-back into a journal as "<label>.<event>:<other object>".
class ContactRecorder : public Behaviour {
public:
    static std::vector<std::string>& journal();
    std::string label = "r";
    std::vector<Collision> enters;
    std::vector<Collision> stays;
    int exits = 0;
    /// What to do in the first onCollisionEnter / onTriggerEnter: nothing, destroy or deactivate own object.
    enum class Then { Nothing, DestroySelf, DeactivateSelf, DeactivateOther } then = Then::Nothing;

    void onCollisionEnter(const Collision& c) override;
    void onCollisionStay(const Collision& c) override;
    void onCollisionExit(const Collision& c) override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    void note(const std::string& what, const GameObject& other);
    void react(GameObject& other);
};

/// Journal lines of one label, "enter:Floor" style, consecutive stays collapsed into one.
std::vector<std::string> linesOf(const std::string& label);

/// An engine with its physics world, and quick ways to put solids in it.
class PhysicsFixture : public EngineFixture {
public:
    PhysicsFixture() {
        world_ = &installPhysics(engine());
        ContactRecorder::journal().clear();
    }

    PhysicsWorld& world() { return *world_; }

    GameObject* object(const std::string& name, glm::vec3 position, Transform* parent = nullptr) {
        GameObject* o = scene().createObject(name, parent);
        o->transform().setPosition(position);
        return o;
    }
    BoxCollider* box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f),
                     Transform* parent = nullptr) {
        auto* c = object(name, position, parent)->addComponent<BoxCollider>();
        c->size = size;
        return c;
    }
    SphereCollider* sphere(const std::string& name, glm::vec3 position, float radius = 0.5f,
                           Transform* parent = nullptr) {
        auto* c = object(name, position, parent)->addComponent<SphereCollider>();
        c->radius = radius;
        return c;
    }
    Rigidbody* body(Collider* c, float mass = 1.0f) {
        auto* rb = c->gameObject().addComponent<Rigidbody>();
        rb->mass = mass;
        return rb;
    }
    /// A wide static floor whose top face is at y = 0.
    BoxCollider* floor(float width = 100.0f) { return box("Floor", {0, -0.5f, 0}, {width, 1.0f, width}); }

    PhysicsWorld* world_ = nullptr;
};

} // namespace tw::test
