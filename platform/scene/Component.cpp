/*
 * Connects a component to its owner's scene and its type description. Routines, timed invocations
 * and enabled changes are not handled here but passed to the scene together with the component
 * they belong to. Hence these calls need an owner to be set already, since gameObject()
 * dereferences it unchecked.
 */
#include "platform/scene/Component.h"

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace tw {

const std::string& Component::typeName() const { return type_->name(); }

Engine& Component::engine() const { return owner_->scene().engine(); }

// Accepts a null type_, unlike typeName(), and then runs the cast directly.
void* Component::castTo(const std::type_info& target, void* (*cast)(Component*)) {
    // A component made as a type other than the one it is described as works its casts out each time.
    if (!type_ || type_->type() != std::type_index(typeid(*this)))
        return cast(this);
    return type_->castOf(*this, target, cast);
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    // Stored before the scene is told, so the scene already reads the new value. Setting the same
    // value again returns above and notifies nobody.
    enabled_ = enabled;
    gameObject().scene().behaviourStateChanged(*this);
}

int Behaviour::startRoutine(Routine routine) {
    if (!routine.valid())
        return -1;
    return gameObject().scene().startRoutine(*this, std::move(routine), {});
}

// The type description makes a fresh routine bound to this component on each call. The name goes
// along so that stopRoutine(name) can find the routine later.
int Behaviour::startRoutine(std::string_view name) {
    const RoutineDescription* r = type().routine(name);
    if (!r) {
        Log::warning("StartCoroutine: \"" + std::string(name) + "\" is not a routine of " + typeName());
        return -1;
    }
    return gameObject().scene().startRoutine(*this, r->make(*this), std::string(name));
}

void Behaviour::stopRoutine(int id) { gameObject().scene().stopRoutine(*this, id); }
void Behaviour::stopRoutine(std::string_view name) { gameObject().scene().stopRoutines(*this, name); }
void Behaviour::stopAllRoutines() { gameObject().scene().stopAllRoutines(*this); }

void Behaviour::invoke(std::string_view method, float delay) {
    // The negative period marks a single call; invokeRepeating() passes its real period in the
    // same place.
    gameObject().scene().addInvoke(*this, std::string(method), delay, -1.0f);
}

void Behaviour::invokeRepeating(std::string_view method, float firstDelay, float period) {
    gameObject().scene().addInvoke(*this, std::string(method), firstDelay, period);
}

void Behaviour::cancelInvoke() { gameObject().scene().cancelInvokes(*this, {}); }
void Behaviour::cancelInvoke(std::string_view method) { gameObject().scene().cancelInvokes(*this, method); }
bool Behaviour::isInvoking(std::string_view method) const {
    return gameObject().scene().isInvoking(*this, method);
}

} // namespace tw
