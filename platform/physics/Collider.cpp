/*
 * Reports a collider's enabling, disabling and destruction to the engine's PhysicsWorld service,
 * if there is one, and finds its rigid body by climbing the transforms.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace tw {

Rigidbody* Collider::attachedRigidbody() const {
    // Starts at the collider's own object, so a body there wins over an ancestor's; an inactive or
    // disabled body is passed over.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled())
                return rb;
    return nullptr;
}

void Collider::onEnable() {
    if (auto* w = engine().service<PhysicsWorld>())
        w->addCollider(*this);
}

void Collider::onDisable() {
    if (auto* w = engine().service<PhysicsWorld>())
        w->removeCollider(*this);
}

void Collider::onDestroy() {
    if (auto* w = engine().service<PhysicsWorld>())
        w->forgetCollider(*this);
}

} // namespace tw
