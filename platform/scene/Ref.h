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
        raw_ = target;
        if (!target) {
            ptr_.reset();
            return;
        }
        // Objects and components are all owned by shared pointers; their weak self gives the handle.
        ptr_ = std::static_pointer_cast<Base>(target->shared_from_this());
    }

    // Whether the target lives is one load of its count; locking it would cost two atomic updates.
    T* get() const { return ptr_.expired() ? nullptr : raw_; }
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
    T* raw_ = nullptr; // valid while ptr_ has not expired
};

using ObjectRef = Ref<GameObject>;

} // namespace tw
