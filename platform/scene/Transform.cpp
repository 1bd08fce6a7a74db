/*
 * Holds an object's place in the hierarchy, with local position, rotation and scale as the source
 * and the world matrix as a cache built on demand. Changes to these values go through markDirty,
 * which stamps a version, tells watchers and marks the subtree stale; localToWorldMatrix then
 * rebuilds from the parent down. World setters convert to local values through the parent first.
 * Const readers may write the cache and the counters are plain globals, so use from several
 * threads needs outside locking.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Assert.h"
#include "platform/core/MathUtil.h"
#include "platform/scene/GameObject.h"

namespace tw {
namespace {
// One counter serves all transforms, so stamps never repeat between them and the larger of two is
// the later change.
unsigned long long g_versionCounter = 0;
unsigned long long g_watchedCounter = 0;
unsigned long long g_hierarchyCounter = 0;
}

glm::vec3 Transform::localEulerAngles() const { return quatToEuler(localRotation_); }

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(const glm::quat& q) {
    // Renormalized on each write, so rounding from repeated rotate calls cannot build up into a
    // quaternion that is no longer a pure rotation.
    localRotation_ = glm::normalize(q);
    markDirty();
}

void Transform::setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(eulerToQuat(degrees)); }

void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    markDirty();
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        // Scale applies first, then rotation, then translation: with scale 2 and position
        // (10,0,0), the local point (1,0,0) lands at (12,0,0). Asking the parent for its matrix
        // cleans it first, so a clean transform never sits below a dirty one; markDirty relies on
        // that.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

// Multiplies local rotations up to the root instead of taking the matrix apart, so scale has no
// influence on the result.
glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_)
        q = p->localRotation_ * q;
    return q;
}

glm::vec3 Transform::eulerAngles() const { return quatToEuler(rotation()); }

// A per-axis product that ignores rotation between levels. Under a parent scaled (2,1,1), a child
// turned 90 degrees about z still reports (2,1,1), though its own y axis is the stretched one.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_)
        s *= p->localScale_;
    return s;
}

void Transform::setPosition(const glm::vec3& p) {
    // For a parent at (5,0,0) with scale 2 and no rotation, world (9,0,0) becomes local (2,0,0).
    setLocalPosition(parent_ ? glm::vec3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(p, 1.0f)) : p);
}

void Transform::setRotation(const glm::quat& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(eulerToQuat(degrees)); }

// Each setter marks the transform dirty, so its watchers are told twice.
void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    setRotation(q);
    setPosition(p);
}

void Transform::setForward(const glm::vec3& direction) { setRotation(lookRotation(direction)); }

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1.0f));
}

void Transform::translate(const glm::vec3& delta, Space space) {
    if (space == Space::World)
        setPosition(position() + delta);
    else
        setPosition(position() + rotation() * delta);
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
    glm::quat q = eulerToQuat(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world
    // axes.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotate(const glm::vec3& axis, float degrees, Space space) {
    // An axis shorter than about 1e-6 has no usable direction, and normalizing a zero one would
    // put NaN into the rotation.
    if (glm::dot(axis, axis) < 1e-12f)
        return;
    glm::quat q = glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    if (glm::dot(axis, axis) < 1e-12f)
        return;
    glm::quat q = glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
    // Turns the offset from the pivot: a pivot at (1,0,0), an object at (3,0,0) and 90 degrees
    // about z give (1,2,0).
    glm::vec3 p = point + q * (position() - point);
    setRotation(q * rotation());
    setPosition(p);
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 d = target - position();
    if (glm::dot(d, d) < 1e-12f)
        return;
    setRotation(lookRotation(d, worldUp));
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this)
        return;
    if (parent && parent->isChildOf(*this))
        return; // would make a loop
    // The world pose must be read before detaching, while the old parent still contributes to it.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    detachFromParent();
    parent_ = parent;
    ++g_hierarchyCounter;
    if (parent_) {
        parent_->children_.push_back(this);
        if (watchedBelow_ > 0)
            parent_->countWatched(watchedBelow_);
    }
    if (worldPositionStays) {
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // Divides out the new parent's scale, so world 6 under a parent of 2 becomes local 3. An
        // axis where the parent's scale is zero keeps the world value to avoid the division.
        localScale_ = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                ps.z != 0 ? ws.z / ps.z : ws.z);
        markDirty();
        setRotation(wr);
        setPosition(wp);
    } else {
        markDirty();
    }
    // Comes last so that the owner sees the finished links and pose.
    owner_->hierarchyChanged();
}

void Transform::detachFromParent() {
    if (!parent_)
        return;
    auto& c = parent_->children_;
    auto it = std::find(c.begin(), c.end(), this);
    TW_ASSERT(it != c.end(), "a transform's parent does not list it as a child: change parents only through setParent");
    c.erase(it);
    if (watchedBelow_ > 0)
        parent_->countWatched(-watchedBelow_);
    parent_ = nullptr;
}

// Keeps watchedBelow_ equal to the number of watched transforms in the subtree, this one included.
// It counts transforms, not watchers.
void Transform::countWatched(int n) {
    for (Transform* t = this; t; t = t->parent_)
        t->watchedBelow_ += n;
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= int(children_.size()))
        return nullptr;
    return children_[size_t(index)];
}

// Takes the first child with a matching name at each level and never backtracks: if two children
// are named "A" and only the second holds "B", "A/B" gives null. An empty path returns this
// transform.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->owner_->name() == part) {
                next = c;
                break;
            }
        if (!next)
            return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

// A transform counts as a child of itself, which setParent's loop check can rely on.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &ancestor)
            return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

int Transform::siblingIndex() const {
    if (!parent_)
        return 0;
    auto& c = parent_->children_;
    return int(std::find(c.begin(), c.end(), this) - c.begin());
}

unsigned long long Transform::version() const {
    // A watched transform is visited by every markDirty above it, after the one that started it, so its
    // own count is the newest of its chain already.
    if (watchers_)
        return ownVersion_;
    // markDirty may skip an unwatched child that is already dirty, leaving its stamp old. With the
    // parent at 7 and the child at 4, the answer is 7.
    unsigned long long v = ownVersion_;
    for (const Transform* p = parent_; p; p = p->parent_)
        v = std::max(v, p->ownVersion_);
    return v;
}

unsigned long long Transform::changeCounter() { return g_versionCounter; }
unsigned long long Transform::watchedChangeCounter() { return g_watchedCounter; }
unsigned long long Transform::hierarchyCounter() { return g_hierarchyCounter; }

void Transform::watch(TransformWatcher& watcher, bool on) {
    const bool watchedBefore = watchers_ != nullptr;
    // Read before the list changes, because version() takes its shortcut as soon as watchers_ is
    // set.
    const unsigned long long chainVersion = version();
    TransformWatcher** at = &watchers_;
    // Stops at the link that holds the watcher or at the final null, so adding twice or removing
    // an absent one does nothing. The single nextWatcher_ link means a watcher can be on only one
    // transform at a time.
    while (*at && *at != &watcher)
        at = &(*at)->nextWatcher_;
    if (on && !*at) {
        watcher.nextWatcher_ = nullptr;
        *at = &watcher;
    } else if (!on && *at) {
        *at = watcher.nextWatcher_;
        watcher.nextWatcher_ = nullptr;
    }
    // Only the first watcher to arrive or the last to leave changes the count.
    if (watchedBefore != (watchers_ != nullptr)) {
        if (watchers_)
            ownVersion_ = chainVersion; // markDirty may have passed it by while it was not watched
        countWatched(watchers_ ? 1 : -1);
    }
}

void Transform::markDirty() {
    ownVersion_ = ++g_versionCounter;
    if (watchers_) {
        ++g_watchedCounter;
        // A watcher should only note the move here: dirty_ is not set yet, and the loop still
        // reads its nextWatcher_ after the call.
        for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_)
            w->transformMoved();
    }
    dirty_ = true;
    // A dirty transform's whole subtree is dirty already (a world matrix is only made after its
    // parent's), so such a child needs a visit only when a watcher below it must hear of the move.
    for (Transform* c : children_)
        if (!c->dirty_ || c->watchedBelow_ > 0)
            c->markDirty();
}

} // namespace tw
