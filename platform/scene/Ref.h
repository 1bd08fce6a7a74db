#pragma once
#include <memory>
#include <type_traits>

#include "platform/core/Assert.h"
#include "platform/fwd.h"

namespace tw {

/// A handle to a scene object or component that answers "gone" (null) once its target is destroyed,
/// so nothing dangles. Re-read it after every wait in a routine.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }

    void reset(T* target) {
        if (!target) {
            ptr_.reset();
            return;
        }
        // Objects and components are all owned by shared pointers; their weak self gives the handle.
        ptr_ = std::static_pointer_cast<Base>(target->shared_from_this());
    }

    T* get() const {
        auto p = ptr_.lock();
        return p ? static_cast<T*>(p.get()) : nullptr;
    }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }

private:
    T* checked() const {
        T* t = get();
        TW_ASSERT(t != nullptr, "Ref used after its target was destroyed (or never set): test it with if (ref) or "
                                "ref.get() first, and re-read it after every wait");
        return t;
    }
    // GameObject and Component each derive from enable_shared_from_this of themselves.
    using Base = std::conditional_t<std::is_same_v<std::remove_cv_t<T>, GameObject>, GameObject, Component>;
    std::weak_ptr<Base> ptr_;
};

using ObjectRef = Ref<GameObject>;

} // namespace tw
