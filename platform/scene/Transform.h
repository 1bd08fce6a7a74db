#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "platform/fwd.h"

namespace tw {

enum class Space { Self, World };

/// Something that mirrors a transform elsewhere (physics keeps its Bullet objects so) and wants to hear
/// when the world pose may have changed, instead of comparing versions of everything it mirrors. Told on
/// every change of the transform or of one above it; it keeps its own note of having been told.
class TransformWatcher {
public:
    virtual void transformMoved() = 0;

protected:
    ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* nextWatcher_ = nullptr; // the next watcher of the same transform
};

/// Position, rotation and scale of a scene object, local to its parent; world values are derived and
/// cached until something above changes. Angles are degrees; see MathUtil.h for the Euler order.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Local values.
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const;
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& q);
    void setLocalEulerAngles(const glm::vec3& degrees);
    void setLocalScale(const glm::vec3& s);

    // World values.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& p);
    void setRotation(const glm::quat& q);
    void setEulerAngles(const glm::vec3& degrees);
    void setPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    /// Turns the object so its forward is `direction` (world up stays up).
    void setForward(const glm::vec3& direction);

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 transformPoint(const glm::vec3& p) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 transformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 inverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

    void translate(const glm::vec3& delta, Space space = Space::Self);
    void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    void rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Re-parents; with `worldPositionStays` the world pose is kept, otherwise the local one.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// Finds a descendant by a slash path of names ("Gun/Barrel"), active or not; null if none.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;
    Transform& root();
    int siblingIndex() const;

    /// A counter that changes whenever this transform's world pose may have changed; lets colliders
    /// and renderers skip unchanged objects cheaply.
    unsigned long long version() const;
    /// A counter that moves whenever any transform anywhere may have changed pose; a cache that saw the
    /// same value last time knows nothing moved since (physics skips its sync before a query this way).
    static unsigned long long changeCounter();
    /// The same for watched transforms only: a service that watches the transforms it mirrors (physics
    /// watches its colliders' and bodies') learns that none of them moved, whatever else animated.
    static unsigned long long watchedChangeCounter();
    /// Adds or removes a watcher (each at most once); the transform counts as watched while it has one.
    void watch(TransformWatcher& watcher, bool on);
    /// A counter that moves whenever any transform anywhere changes parent.
    static unsigned long long hierarchyCounter();

private:
    friend class GameObject;
    friend class Scene;
    void markDirty();
    void detachFromParent();
    /// Adds `n` to the watched count of this transform and every one above it.
    void countWatched(int n);

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool dirty_ = true;
    // Bumped for this transform's own changes and for those above it reached by markDirty; version()
    // takes the newest of the chain, so a subtree markDirty skipped still reads as changed.
    unsigned long long ownVersion_ = 0;
    TransformWatcher* watchers_ = nullptr;
    int watchedBelow_ = 0; // transforms with a watcher in this subtree, this one included
};

} // namespace tw
