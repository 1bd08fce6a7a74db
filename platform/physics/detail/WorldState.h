#pragma once
// Inside the physics world: the Bullet objects and our records of what they stand for. Included only by
// platform/physics sources; nothing outside this folder sees Bullet.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Transform.h"

namespace tw {
class Engine;
class GameObject;
class Transform;
class Rigidbody;
class WheelCollider;
class CharacterController;
} // namespace tw

namespace tw::physics_detail {

inline btVector3 toBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat toGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform toBt(const glm::vec3& p, const glm::quat& q) {
    return btTransform(toBt(q), toBt(p));
}

struct BodyRecord;
struct ColliderRecord;
struct WorldState;

/// Ray test flags for every ray we cast: the GJK cast is about twice as precise as Bullet's default on
/// round shapes (a millimetre or two at 200 m).
constexpr unsigned kRayFlags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

/// What a Bullet collision object stands for; it is the object's user pointer.
struct Actor {
    ColliderRecord* collider = nullptr; // a lone collider (static, trigger, controller); null for a body
    BodyRecord* body = nullptr;         // the rigid body itself, or the body a lone trigger moves with
    bool isBody() const { return collider == nullptr; }
};

/// A triangle mesh's bounding volume tree, shared by every non-convex collider of that mesh.
struct MeshBvh {
    std::shared_ptr<const MeshData> data;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

/// A Bullet shape built from a ShapeDesc at some scale.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;         // null when the description has no geometry
    std::shared_ptr<MeshBvh> bvh;                    // kept alive for a scaled triangle-mesh shape
    btTransform offset = btTransform::getIdentity(); // from the collider object's (unscaled) frame
    float volume = 0.0f;                             // cubic metres, to share a body's mass out
};

struct ColliderRecord final : TransformWatcher {
    Collider* collider = nullptr;
    WorldState* world = nullptr;
    unsigned long long serial = 0;
    bool queued = false; // among the world's moved colliders, waiting for a sync
    // Since Bullet last had it, it moved only as a character controller above it was carried along by
    // `shift` (a soldier's hit boxes after its step): Bullet's box moved on by as much bounds it.
    bool shiftOnly = false;
    unsigned long long lastCarry = 0; // the carry it last took its shift from
    btVector3 shift{0, 0, 0};
    // While it waits after a carry: the box its shape fills where it is now, worked out for the first
    // ray that asks and kept until it moves again.
    bool reachKnown = false;
    bool reachRebuild = false; // its shape is to be built again: no ray passes it by
    btVector3 reachLo{0, 0, 0}, reachHi{0, 0, 0};
    bool controller = false; // a CharacterController: its own kinematic body
    bool onBody = false;     // a controller on a rigid body's object or below it, moved by its write-back

    // Where it is: a member of a body's compound, a lone object (static, trigger, controller), or
    // not yet placed (until the next sync).
    BodyRecord* owner = nullptr;
    bool inCompound = false;
    bool placed = false;

    BuiltShape built;
    std::unique_ptr<btCollisionObject> object; // when lone
    Actor actor;
    bool inWorld = false;

    // What the Bullet side was last built from.
    ShapeDesc desc;
    glm::vec3 scale{1.0f};
    bool trigger = false;
    bool builtForDynamic = false;
    unsigned long long version = ~0ull;
    btTransform relPose = btTransform::getIdentity(); // compound member: shape pose in the body object's frame

    bool isTrigger() const { return trigger; }
    void transformMoved() override;
};

struct BodyRecord final : TransformWatcher {
    Rigidbody* rigidbody = nullptr;
    WorldState* world = nullptr;
    unsigned long long serial = 0;
    bool queued = false; // among the world's moved bodies, waiting for a sync
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty; // the shape while no solid collider is below it
    std::unique_ptr<btRigidBody> body;
    Actor actor;
    bool inWorld = false;
    std::vector<ColliderRecord*> members;   // in compound child order
    std::vector<ColliderRecord*> followers; // lone triggers moving with it
    bool shapeDirty = true;                 // the compound must be rebuilt (and the body added to the world again)
    bool massDirty = true;                  // mass, inertia or centre of mass to work out again
    bool moved = true;                      // its transform changed since Bullet last had it
    bool membersMoved = true;               // a member's pose relative to the body may have changed
    bool everPlaced = false;
    bool comApplied = false; // com came from an explicit setting

    // Settings last given to Bullet.
    bool kinematic = false;
    float mass = 1.0f;
    bool gravity = true;
    int constraints = 0;
    bool freeze = false;
    glm::vec3 com{0.0f}; // in the object's unscaled frame
    glm::vec3 scale{1.0f};
    unsigned long long version = ~0ull;
    int depth = 0; // ancestors, for writing poses back parents first

    // Velocities just before the current step, for the relative velocity of contacts.
    btVector3 preLinear{0, 0, 0};
    btVector3 preAngular{0, 0, 0};

    bool dynamic() const { return !kinematic; }
    void transformMoved() override;
};

struct WheelRecord {
    WheelCollider* wheel = nullptr;
    unsigned long long serial = 0;
    float omega = 0.0f; // radians per second, positive rolling forwards
};

/// One wheel during a step's solve (WheelSolver.cpp).
struct WheelState {
    WheelRecord* rec;
    WheelCollider* w;
    bool grounded = false;
    btVector3 up, forward, side, point, normal, r;
    ColliderRecord* ground = nullptr;
    btRigidBody* groundBody = nullptr; // a dynamic body under the wheel, pushed back
    btVector3 groundVelocity{0, 0, 0};
    float spring = 0; // newtons
    float travel = 0; // metres below the mount
    bool bottomed = false;
    float overlap = 0;    // metres the hub is past full compression
    float invInertia = 0; // of the wheel, 1 / (kg m^2)
    float kN = 0, kF = 0, kS = 0;
    float lamBump = 0, lamF = 0, lamS = 0;
    float limF = 0, limS = 0;
    bool locked = false;
    float slipF = 0, slipS = 0;
};

/// The wheels of one body in a step, solved together.
struct WheelGroup {
    BodyRecord* owner = nullptr;
    std::vector<WheelState> states;
};

/// A pair of colliders in contact after a step, keyed by their serials (lower first).
struct PairState {
    unsigned long long a = 0, b = 0;
    ColliderRecord* ra = nullptr;
    ColliderRecord* rb = nullptr;
    bool trigger = false;
};

/// One contact point of a step between two colliders, keyed by their serials (lower first).
struct ContactTouch {
    unsigned long long a, b;
    ColliderRecord* ra;
    ColliderRecord* rb;
    bool trigger;
    const btManifoldPoint* point;
    bool aIsBody0;
    size_t order; // position in Bullet's manifolds, the sort's last key
};

enum class ContactPhase { Enter, Stay, Exit };

/// A call-back to send once the step's contacts are known.
struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    bool trigger = false;
    std::weak_ptr<Component> ca, cb;
    ColliderRecord* ra = nullptr;
    ColliderRecord* rb = nullptr;
    unsigned long long sa = 0, sb = 0;
    bool toA = true, toB = true; // which sides have a behaviour that may hear it (the other is not filled)
    Collision forA, forB;
};

/// Buffers the contact dispatch fills each step, kept so the steady step takes nothing from the heap.
struct ContactScratch {
    std::vector<ContactTouch> touches;
    std::vector<ContactEvent> events;
    std::vector<std::shared_ptr<Component>> components;
};

/// Decides which pairs of Bullet objects are worth looking at (and which rays and sweeps see).
struct PairFilter : btOverlapFilterCallback {
    struct WorldState* state = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct WorldState {
    explicit WorldState(Engine& engine);
    ~WorldState();

    /// Bullet's pools of contact manifolds and pair algorithms: a thousand of each, where Bullet's own 4096
    /// fill 4.4 MB up front that a game with a few hundred touching pairs never uses. Past the pools Bullet
    /// allocates as it goes.
    static constexpr int kPoolSize = 1024;
    static btDefaultCollisionConstructionInfo poolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
        info.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
        return info;
    }

    Engine* engine;
    std::thread::id mainThread;
    btDefaultCollisionConfiguration config{poolSizes()};
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    PairFilter filter;

    std::vector<std::unique_ptr<ColliderRecord>> colliders; // in the order they joined
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<const GameObject*> bodyObjects; // each body's object, in the order of `bodies`
    std::vector<BodyRecord*> writeOrder; // bodies by depth, parents before children
    std::vector<std::unique_ptr<WheelRecord>> wheels;
    std::vector<WheelGroup> wheelGroups; // scratch of stepWheels, kept for its capacity
    unsigned long long nextSerial = 1;
    bool structureDirty = true; // something joined or left: owners are worked out again
    bool depthsDirty = true;
    bool controllersOnBodies = false; // some controller's record has onBody, as of the last sync
    bool bodiesAsleep = true;         // some dynamic body may be asleep (worked out after each step)
    // Records whose transforms moved since they were last brought up to date, in the order they moved.
    std::vector<ColliderRecord*> movedColliders;
    std::vector<BodyRecord*> movedBodies;
    // While a character controller's move sets its transform: how far it carries what rides on it.
    const btVector3* carrying = nullptr;
    unsigned long long carries = 0;           // moves that carried something, counted
    unsigned long long seenHierarchy = ~0ull; // Transform::hierarchyCounter() at the last sync
    unsigned seenMeshes = 0;                // MeshShapes::generation() at the last sync
    std::set<std::pair<const Collider*, const Collider*>> ignored;
    std::vector<PairState> pairs; // touching after the last step, sorted by (a, b)
    std::vector<PairState> pairsNow; // scratch of dispatchContacts, kept for its capacity
    ContactScratch contactScratch;
    std::map<const MeshData*, std::weak_ptr<MeshBvh>> bvhCache;
    bool dispatching = false;
    float lastStep = 0.02f;

    bool onMainThread(const char* what) const;

    // Records.
    ColliderRecord* addCollider(Collider& c);
    void removeCollider(ColliderRecord* r);
    BodyRecord* addBody(Rigidbody& b);
    void removeBody(BodyRecord* r);
    void dropPairsOf(const ColliderRecord* r);

    // Bringing Bullet up to date (WorldSync.cpp).
    /// Looks at every record: picks up changed fields as well as moves. The step starts with it.
    void sync();
    /// What a query needs brought up to date before it runs: lone colliders it cannot see may wait.
    enum class Need {
        All,    // everything
        Solids, // sweeps of character controllers: lone triggers may wait
        Layers, // ray casts: lone colliders off `layerMask` may wait
    };
    /// Where a ray reaches: from `from` along the unit `dir` for `length` metres (infinite for no limit).
    struct Reach {
        btVector3 from, dir;
        float length;
        /// Whether the ray passes through the box.
        bool meets(const btVector3& lo, const btVector3& hi) const;
    };
    /// Brings up to date what moved since the last sync (a whole sync when the structure, hierarchy or
    /// meshes changed); cheap when nothing did. With `reach`, lone colliders carried along by a character
    /// controller that lie wholly out of it may wait as well: the ray could not meet them.
    void syncIfChanged(Need need = Need::All, int layerMask = -1, const Reach* reach = nullptr);
    /// Nothing changed since the last sync.
    bool inSync() const { return !needsWholeSync() && movedColliders.empty() && movedBodies.empty(); }
    bool needsWholeSync() const {
        return structureDirty || seenHierarchy != Transform::hierarchyCounter() ||
               seenMeshes != MeshShapes::generation();
    }
    /// Forgets the moved records (they are up to date).
    void clearMoved();
    static bool mayWait(const ColliderRecord& r, Need need, int layerMask);
    /// A lone collider carried along since it was last brought up to date, whose shape stays as built and
    /// which lies wholly out of `reach` where the carry put it (WorldQueries.cpp).
    bool outOfReach(ColliderRecord& r, const Reach& reach) const;
    void orderBodies(); // the write-back order again, when depths changed
    /// Rebuilds the bodies whose shape, mass or members changed and moves those whose transform moved.
    void placeBodies();
    /// Brings one collider up to date; `hierarchyMoved` asks it to look for the body it belongs to again.
    void syncCollider(ColliderRecord& r, bool hierarchyMoved);
    void place(ColliderRecord& r, BodyRecord* owner);
    void unplace(ColliderRecord& r);
    void updateLone(ColliderRecord& r, bool moved);
    void rebuildBody(BodyRecord& b);
    void updateBodySettings(BodyRecord& b);
    void placeBodyFromTransform(BodyRecord& b);
    /// Writes the dynamic poses back; true when that may have moved anything else Bullet follows (a
    /// child object, a trigger riding on a body) or something else changed since the last sync.
    bool writeBack();
    void refreshPairs(btCollisionObject* o);
    void addToWorld(ColliderRecord& r);
    void removeFromWorld(ColliderRecord& r);
    void addToWorld(BodyRecord& b);
    void removeFromWorld(BodyRecord& b);
    BuiltShape buildShape(const ShapeDesc& desc, const glm::vec3& scale, bool forDynamic, const Collider& owner);
    btTransform colliderPose(const ColliderRecord& r) const; // world pose of the lone object
    btTransform bodyObjectPose(const BodyRecord& b) const;   // the rigid body object's transform, unscaled
    void wakeAround(const btCollisionObject& o);

    // Contacts (WorldContacts.cpp).
    void recordPreStepVelocities();
    /// Sends the step's contact call-backs; `resync` brings Bullet up to date with the poses written back
    /// first (false when writeBack() found nothing else moved).
    void dispatchContacts(bool resync);

    // Rules of who meets whom.
    bool shouldPair(const Actor& a, const Actor& b) const;
    bool pairIgnored(const Actor& a, const Actor& b) const;
    bool ignoredColliders(const Collider* a, const Collider* b) const;
    /// The project's layer collision matrix lets the two meet (every collider of a body counts).
    bool layersMeet(const Actor& a, const Actor& b) const;
    bool layersMeet(const ColliderRecord& a, const ColliderRecord& b) const;
    static unsigned layerBits(const Actor& a);
    static bool actorHasBody(const Actor& a);
    static bool actorDynamic(const Actor& a);
    static bool actorTrigger(const Actor& a);
    /// The collider of a Bullet object's part (compound child index), or null.
    static ColliderRecord* colliderOf(const btCollisionObject* o, int childIndex);
    static bool usable(const ColliderRecord* r); // in the world and not on a dying or inactive object
    static BodyRecord* recordOf(const Rigidbody& b);
    static ColliderRecord* recordOf(const Collider& c);
    /// The nearest rigid body in the world on the component's object or above it.
    BodyRecord* bodyAbove(const Component& c) const;

    // Wheels (WheelSolver.cpp).
    void stepWheels(float dt);

    // Queries (WorldQueries.cpp).
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      int layerMask);
    std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius, int layerMask);
    std::optional<float> rawRay(const glm::vec3& from, const glm::vec3& to);
    /// Closest solid hit of a convex shape swept from `from` to `to`, ignoring `self` and triggers.
    struct SweepHit {
        float fraction = 1.0f;
        btVector3 normal{0, 1, 0};
        btVector3 point{0, 0, 0};
        const btCollisionObject* object = nullptr;
    };
    /// The solids a sweep or a push-out of `self` can meet inside a box, gathered in one broadphase walk for
    /// the several queries of one controller move; nothing in the world may move while they are used.
    struct Nearby {
        btVector3 lo{0, 0, 0}, hi{0, 0, 0};
        std::vector<btCollisionObject*> objects;
        /// Whether the box holds the whole of [lo, hi]: only then do the gathered solids answer for it.
        bool covers(const btVector3& a, const btVector3& b) const {
            return a.x() >= lo.x() && a.y() >= lo.y() && a.z() >= lo.z() && b.x() <= hi.x() && b.y() <= hi.y() &&
                   b.z() <= hi.z();
        }
    };
    /// Gathers into `out` (its buffer reused) what a sweep of `self` could hit inside [lo, hi].
    void gatherNearby(const ColliderRecord& self, const btVector3& lo, const btVector3& hi, Nearby& out) const;
    /// With `nearby` covering the sweep, only its solids are tested; otherwise the broadphase is walked.
    std::optional<SweepHit> sweep(const btConvexShape& shape, const btVector3& from, const btVector3& to,
                                  const ColliderRecord& self, const Nearby* nearby = nullptr);
    /// Pushes a lone object out of the solids it overlaps; returns the correction made. With `nearby`, only
    /// its solids are looked at while the object stays inside its box.
    btVector3 depenetrate(ColliderRecord& self, int iterations, const Nearby* nearby = nullptr);
    Nearby nearbyScratch; // the buffer controller moves gather into
};

} // namespace tw::physics_detail
