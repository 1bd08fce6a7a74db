#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/fwd.h"
#include "platform/scene/Routine.h"

namespace tw {

/// Something attached to one scene object. Data-only components derive from this; components with
/// call-backs derive from Behaviour.
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return *transform_; }
    /// The engine this component runs in.
    Engine& engine() const;
    const TypeDescription& type() const { return *type_; }
    const std::string& typeName() const;
    /// False once this component or its object has been removed (at the end of the frame of destroy()).
    bool alive() const { return !destroyed_; }

    /// Called once, when the object is first active in the hierarchy (before onEnable).
    virtual void awake() {}
    /// Called when the component or its object is destroyed.
    virtual void onDestroy() {}

    virtual bool isBehaviour() const { return false; }

    /// This component as a `target` (what `cast`, a dynamic_cast to it, gives). Every component of one
    /// registered type holds its bases at the same offsets, so each type works each cast out once.
    void* castTo(const std::type_info& target, void* (*cast)(Component*));

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr; // the owner's, which lives as long as the owner
    const TypeDescription* type_ = nullptr;
    bool awoken_ = false;
    bool destroyed_ = false;
};

/// A component with an enabled flag and the per-frame call-backs, in the engine's order:
/// awake, onEnable, start (before the first update), then each frame fixedUpdate (per fixed step),
/// update, routines, lateUpdate; onGui in the GUI pass; onDisable, onDestroy.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy: receiving call-backs.
    bool isActiveAndEnabled() const { return live_; }
    bool isBehaviour() const override { return true; }

    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    // The empty call-backs note that this type has none, so the scene stops visiting it for them.
    virtual void update() { lacks_ |= kLacksUpdate; }
    virtual void fixedUpdate() { lacks_ |= kLacksFixedUpdate; }
    virtual void lateUpdate() { lacks_ |= kLacksLateUpdate; }
    virtual void onGui() { lacks_ |= kLacksGui; }
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

    // Contacts, from platform/physics after each fixed step.
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}

    // Routines: they stop when this object is destroyed or deactivated.
    /// Starts a routine; it runs at once up to its first wait. Returns an id for stopRoutine.
    int startRoutine(Routine routine);
    /// Starts a routine registered by name in this type's description; -1 (and a log line) if none.
    int startRoutine(std::string_view name);
    void stopRoutine(int id);
    /// Stops every running instance of the routine started under this name.
    void stopRoutine(std::string_view name);
    void stopAllRoutines();

    // Invocation by name of a message handler of this type, counted in scaled game time.
    void invoke(std::string_view method, float delay);
    void invokeRepeating(std::string_view method, float firstDelay, float period);
    void cancelInvoke();
    void cancelInvoke(std::string_view method);
    bool isInvoking(std::string_view method) const;

private:
    friend class Scene;
    friend class GameObject;
    enum : unsigned char { kLacksFixedUpdate = 1, kLacksUpdate = 2, kLacksLateUpdate = 4, kLacksGui = 8 };
    bool enabled_ = true;
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    unsigned char lacks_ = 0; // kLacks* bits: per-frame call-backs found to be the empty ones above
};

} // namespace tw
