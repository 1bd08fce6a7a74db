/*
 * Keeps an object's name, tag, layer, active state and components, and tells its scene when these
 * change in ways the scene tracks. Until inScene_ is set, changes are only recorded here.
 * Activation and reparenting both end in refreshActive, which recomputes the effective state down
 * the subtree and wakes components on the way. Messages go through deliver, which hands them to
 * the components of one object; broadcastMessage repeats that for the children.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace tw {
namespace {
// Shared by the objects of all scenes and engines, so ids don't repeat between them. The plain
// increment relies on objects being created on one thread.
unsigned long long g_nextObjectId = 1;
}

const TypeDescription& describeForAdd(Scene& scene, std::type_index type, const char* fallbackName) {
    return scene.engine().registry().ensure(type, fallbackName);
}

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), id_(g_nextObjectId++), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
    if (name == name_)
        return;
    // The old name is kept for reindexName, which runs once name_ already holds the new one.
    std::string old = std::move(name_);
    name_ = std::move(name);
    if (inScene_)
        scene_->reindexName(*this, old);
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_)
        return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    if (inScene_)
        scene_->reindexTag(*this, old);
}

// Out-of-range layers are pulled to the nearest end: -1 becomes 0 and 40 becomes 31.
void GameObject::setLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void GameObject::setActive(bool active) {
    if (active == activeSelf_)
        return;
    activeSelf_ = active;
    if (!inScene_)
        return;
    Transform* p = transform_.parent();
    // A root has no parent to switch it off, so it counts as having an active one.
    refreshActive(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    // All three conditions must hold: a child with activeSelf_ true under an inactive parent is
    // inactive, and a pending destroy switches the object off whatever its own flag says.
    bool now = parentActive && activeSelf_ && !destroyPending_;
    bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    if (changed) {
        // Awake first (once), then enable; on the way down, disable children after self.
        for (size_t i = 0; i < components_.size(); ++i) {
            // The shared pointer keeps the component alive through its own call-backs. Walking by
            // index with the size read again each time lets those call-backs add components
            // without breaking the loop.
            auto c = components_[i];
            if (now && !c->awoken_ && !c->destroyed_) {
                // Set before the call, so a nested refresh started from awake() can't wake the
                // component twice.
                c->awoken_ = true;
                c->awake();
            }
            if (c->isBehaviour())
                scene_->behaviourStateChanged(static_cast<Behaviour&>(*c));
        }
    }
    // Children may have been added or removed by the call-backs; walk a copy.
    auto children = transform_.children();
    // Passes activeInHierarchy_ rather than now, since a call-back above may have changed this
    // object's state again. Children are visited even when this object's state did not change.
    for (Transform* child : children)
        child->gameObject().refreshActive(activeInHierarchy_);
}

void GameObject::hierarchyChanged() {
    if (!inScene_)
        return;
    Transform* p = transform_.parent();
    refreshActive(p ? p->gameObject().activeInHierarchy_ : true);
}

Component* GameObject::attach(std::shared_ptr<Component> c, const TypeDescription* type) {
    // The back pointers and type are set before componentAdded, so whatever the scene does with
    // the component finds them filled in. The returned pointer does not own the component.
    c->owner_ = this;
    c->transform_ = &transform_;
    c->type_ = type;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (inScene_)
        scene_->componentAdded(*raw);
    return raw;
}

Component* GameObject::addComponent(std::string_view typeName) {
    const TypeDescription* d = scene_->engine().registry().find(typeName);
    // Unknown and abstract types are both refused with a logged error and null, so callers must
    // check the result.
    if (!d || d->abstract()) {
        Log::error("addComponent: unknown component type \"" + std::string(typeName) + "\" on \"" + name_ + "\"");
        return nullptr;
    }
    return attach(d->create(), d);
}

Component* GameObject::getComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->alive() && c->typeName() == typeName)
            return c.get();
    return nullptr;
}

bool GameObject::deliver(std::string_view name, const Value& arg) {
    bool received = false;
    // Handlers may add components (they go to the end and wait for the next message) or destroy some (they
    // stay in the list, not alive, until the frame's end): walk the components there were, by index, each
    // held while its handler runs. No copy of the list, so a message costs no allocation.
    const size_t n = components_.size();
    // With three components, one added by a handler becomes the fourth and is not reached, because
    // n stays 3. The second bound covers a list that got shorter meanwhile.
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        std::shared_ptr<Component> c = components_[i];
        if (!c->alive())
            continue;
        if (const MessageDescription* m = c->type().message(name)) {
            // A component counts as a receiver by having a handler for the name, whatever that
            // handler does.
            received = true;
            m->call(*c, arg);
        }
    }
    return received;
}

void GameObject::sendMessage(std::string_view name, const Value& arg) {
    if (!activeInHierarchy_ || destroyPending_)
        return;
    deliver(name, arg);
}

void GameObject::sendMessageRequireReceiver(std::string_view name, const Value& arg) {
    // An inactive or pending-destroy object gets the same warning as one without a handler, and
    // its handlers are not run.
    if (!activeInHierarchy_ || destroyPending_ || !deliver(name, arg))
        Log::warning("SendMessage " + std::string(name) + " has no receiver on \"" + name_ + "\"");
}

void GameObject::broadcastMessage(std::string_view name, const Value& arg) {
    if (!activeInHierarchy_)
        return;
    // Keeps this object alive if a handler drops the last other reference to it. It requires the
    // object to be owned by a shared_ptr already.
    auto self = shared_from_this();
    deliver(name, arg);
    // Copied after deliver, so children added by this object's handlers get the message too. An
    // inactive child returns at its own check, which ends its whole branch.
    auto children = transform_.children();
    for (Transform* c : children)
        c->gameObject().broadcastMessage(name, arg);
}

} // namespace tw
