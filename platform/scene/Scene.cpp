/*
 * Runs the life of the objects in a scene. An object is built in a detached pool; activate then
 * indexes it by name and tag, moves it to the live list and switches it on, and refreshLive enters
 * its behaviours in the phase lists and the start queue. Routines, invokes and delayed destroys
 * advance through their own tick calls, while destroy queues live objects until flushDestroys.
 * Call-backs can re-enter the scene, so loops that run them go by index or over a copy, entries
 * are marked or nulled, and a depth_ above zero holds back compaction.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

namespace tw {
namespace {

// Appends parents before their children. copyDetached depends on this order: a parent's copy must
// exist before a child looks it up.
void collectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.transform().children())
        collectTree(c->gameObject(), out);
}

// Keeps the list sorted by id, which is creation order, so lookups by name or tag that return one
// object prefer the oldest match.
void insertById(std::vector<GameObject*>& v, GameObject* o) {
    auto it = std::lower_bound(v.begin(), v.end(), o, [](GameObject* a, GameObject* b) { return a->id() < b->id(); });
    v.insert(it, o);
}

void eraseFrom(std::vector<GameObject*>& v, GameObject* o) {
    auto it = std::find(v.begin(), v.end(), o);
    TW_ASSERT(it != v.end(), "an object left a name or tag index it was not in: rename and retag only through "
                             "GameObject::setName/setTag, which reindex");
    v.erase(it);
}

// The copies of a cloned tree's objects, by original.
struct CloneRefs : CloneMap {
    // An object missing from this map lies outside the cloned tree, so map() hands back the
    // original and the copy goes on sharing that reference.
    std::unordered_map<const GameObject*, GameObject*> copies; // original -> copy
    GameObject* map(GameObject* original) const override {
        auto it = copies.find(original);
        return it != copies.end() ? it->second : original;
    }
};

} // namespace

Scene::Scene(Engine& engine) : engine_(&engine) {}

Scene::~Scene() {
    // Quiet teardown: the engine is going away, call-backs could reach services already gone.
    for (auto& r : routines_)
        if (r.handle)
            r.handle.destroy();
    routines_.clear();
}

// The object is owned by the pool and stays out of the name and tag indexes until activate
// registers it. The caller gets a plain pointer and must not delete it.
GameObject* Scene::createDetached(std::string name, Transform* parent) {
    auto o = std::make_shared<GameObject>(*this, std::move(name));
    if (parent)
        o->transform().setParent(parent, false);
    detached_.push_back(o);
    return o.get();
}

GameObject* Scene::createObject(std::string name, Transform* parent) {
    GameObject* o = createDetached(std::move(name), parent);
    activate(*o);
    return o;
}

void Scene::registerTree(GameObject& root) {
    std::vector<GameObject*> tree;
    collectTree(root, tree);
    for (GameObject* o : tree) {
        if (o->inScene_)
            continue;
        // The flag does two jobs: it keeps an object from being indexed twice when its tree is
        // activated again, and it tells the partition below which pool entries have to move.
        o->inScene_ = true;
        insertById(byName_[o->name_], o);
        insertById(byTag_[o->tag_], o);
    }
    // Move ownership from the detached pool into the live list, keeping creation order. The pool is in
    // creation order already, so the new ones only need merging in when some were made before the newest
    // live object (a template built early and woken late); usually they simply go at the end.
    auto moved = std::stable_partition(detached_.begin(), detached_.end(), [](auto& o) { return !o->inScene_; });
    const size_t oldCount = objects_.size();
    for (auto it = moved; it != detached_.end(); ++it)
        objects_.push_back(*it);
    detached_.erase(moved, detached_.end());
    const auto byId = [](const auto& a, const auto& b) { return a->id() < b->id(); };
    // Both halves are sorted by id, so comparing the two neighbours at the seam is enough. With
    // live ids 1, 5 and new ids 3, 6, the test 3 < 5 holds and the merge gives 1, 3, 5, 6; with
    // new ids 6, 7 nothing has to move.
    if (oldCount > 0 && oldCount < objects_.size() && byId(objects_[oldCount], objects_[oldCount - 1]))
        std::inplace_merge(objects_.begin(), objects_.begin() + std::ptrdiff_t(oldCount), objects_.end(), byId);
}

// The whole tree is indexed before it is switched on, so an awake call-back can already reach the
// other objects of its tree through findAny. A root under an inactive parent is registered but
// stays inactive.
void Scene::activate(GameObject& root) {
    registerTree(root);
    ++depth_;
    Transform* p = root.transform().parent();
    root.refreshActive(p ? p->gameObject().activeInHierarchy() : true);
    --depth_;
}

GameObject* Scene::copyDetached(GameObject& original, Transform* parent) {
    CloneRefs refs;
    std::vector<GameObject*> originals;
    collectTree(original, originals);

    // Shape first: objects and components with their types, so references can point anywhere inside.
    std::unordered_map<const GameObject*, GameObject*>& map = refs.copies;
    for (GameObject* o : originals) {
        Transform* copyParent = nullptr;
        if (o != &original)
            copyParent = &map.at(&o->transform().parent()->gameObject())->transform();
        GameObject* c = createDetached(o->name(), copyParent);
        // Written straight to the members because the copy is not indexed yet; registerTree later
        // files it under the tag it holds then.
        c->tag_ = o->tag_;
        c->layer_ = o->layer_;
        c->activeSelf_ = o->activeSelf_;
        c->transform().setLocalPosition(o->transform().localPosition());
        c->transform().setLocalRotation(o->transform().localRotation());
        c->transform().setLocalScale(o->transform().localScale());
        map[o] = c;
    }
    for (GameObject* o : originals) {
        GameObject* c = map[o];
        for (const auto& comp : o->components()) {
            if (!comp->alive())
                continue;
            const TypeDescription& d = comp->type();
            std::shared_ptr<Component> nc = d.create();
            if (!nc)
                continue; // a bare description of an unregistered type cannot be copied
            c->attach(nc, &d);
        }
    }
    // Then the field values, copied member for member (no JSON in between), references remapped into the copy.
    for (GameObject* o : originals) {
        GameObject* c = map[o];
        // Counts only the components that were really copied, so this loop must skip exactly what
        // the loop above skipped. For A, a dead B and C, the copy holds A and C, and ci pairs C
        // with slot 1 rather than slot 2.
        size_t ci = 0;
        for (const auto& comp : o->components()) {
            if (!comp->alive() || !comp->type().create())
                continue;
            Component& target = *c->components_[ci++];
            for (const FieldDescription& f : comp->type().fields())
                f.copy(*comp, target, refs);
        }
    }
    GameObject* root = map[&original];
    if (parent) {
        root->transform().setParent(parent, false);
    } else if (original.transform().parent()) {
        // The copy becomes a root although the original has a parent, so it takes the original's
        // world pose as its local one. Otherwise it would lose what the ancestors contributed and
        // appear elsewhere.
        root->transform().setLocalPosition(original.transform().position());
        root->transform().setLocalRotation(original.transform().rotation());
        root->transform().setLocalScale(original.transform().lossyScale());
    }
    return root;
}

GameObject* Scene::instantiate(GameObject& original, Transform* parent) {
    GameObject* root = copyDetached(original, parent);
    activate(*root);
    return root;
}

GameObject* Scene::instantiate(GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
    // Placed before activation, so awake and onEnable see the final pose.
    GameObject* root = copyDetached(original, parent);
    root->transform().setPosition(position);
    root->transform().setRotation(rotation);
    activate(*root);
    return root;
}

void Scene::destroy(GameObject* object) {
    if (!object || object->destroyPending_)
        return;
    if (!object->inScene_) {
        // A detached object (a template or one under construction) has no call-backs to run.
        std::vector<GameObject*> tree;
        collectTree(*object, tree);
        object->transform().detachFromParent();
        detached_.erase(std::remove_if(detached_.begin(), detached_.end(),
                                       [&](auto& o) { return std::find(tree.begin(), tree.end(), o.get()) != tree.end(); }),
                        detached_.end());
        return;
    }
    for (auto& p : pendingDestroy_)
        if (p.get() == object)
            return;
    pendingDestroy_.emplace_back(object);
}

void Scene::destroy(GameObject* object, float seconds) {
    if (!object)
        return;
    if (seconds <= 0) {
        destroy(object);
        return;
    }
    // Held through an ObjectRef, so an object that goes away before its time is up reads as null
    // and the entry is dropped.
    delayed_.push_back({ObjectRef(object), seconds});
}

void Scene::destroy(Component* component) {
    if (!component)
        return;
    // Asking twice for the same component is harmless: flushDestroys skips an entry whose
    // component has expired or is already marked destroyed.
    pendingComponentDestroy_.push_back(component->weak_from_this());
}

void Scene::destroyImmediate(GameObject* object) {
    if (!object)
        return;
    // removeTree drops the scene's own shared pointers at its end; this one keeps the object valid
    // until that call has returned.
    auto keep = object->shared_from_this();
    removeTree(*object);
}

void Scene::dontDestroyOnLoad(GameObject* object) {
    if (!object)
        return;
    // clearForLoad tests only root objects, so flagging a child alone would not save it. The flag
    // therefore goes on the root and everything below it.
    GameObject& root = object->transform().root().gameObject();
    std::vector<GameObject*> tree;
    collectTree(root, tree);
    for (GameObject* o : tree)
        o->persistent_ = true;
}

void Scene::removeTree(GameObject& object) {
    if (!object.inScene_)
        return;
    std::vector<GameObject*> tree;
    collectTree(object, tree);
    // Deactivate first, so every live behaviour gets onDisable, then onDestroy for each component.
    object.destroyPending_ = true;
    for (GameObject* o : tree)
        o->destroyPending_ = true;
    ++depth_;
    object.refreshActive(false);
    for (GameObject* o : tree) {
        // A copy, because the handlers below may add or remove components on this object while the
        // loop runs.
        auto comps = o->components_;
        for (auto& c : comps) {
            if (c->destroyed_)
                continue;
            // Set before any handler runs, so a nested removal that reaches this component skips
            // it and onDestroy cannot run twice. A component that was never awoken gets no
            // onDestroy at all.
            c->destroyed_ = true;
            if (c->isBehaviour()) {
                auto& b = static_cast<Behaviour&>(*c);
                stopAllRoutines(b);
                cancelInvokes(b, {});
            }
            if (c->awoken_)
                c->onDestroy();
        }
    }
    --depth_;
    object.transform().detachFromParent();
    // Unindexing waits until the call-backs are over and uses the name and tag held at this point,
    // so the lookup keys match the lists the objects are in. Erasing from objects_ comes last
    // because it may free them.
    for (GameObject* o : tree) {
        o->inScene_ = false;
        eraseFrom(byName_[o->name_], o);
        eraseFrom(byTag_[o->tag_], o);
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](auto& o) { return !o->inScene_; }),
                   objects_.end());
}

// A plain name matches an active object at any depth. With a slash, the first part must name a
// root: "Car/Wheel" tries each root called Car in id order until one has an active Wheel, so an
// inactive match under the first Car does not end the search.
GameObject* Scene::find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        auto it = byName_.find(nameOrPath);
        if (it == byName_.end())
            return nullptr;
        for (GameObject* o : it->second)
            if (o->activeInHierarchy())
                return o;
        return nullptr;
    }
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest = nameOrPath.substr(slash + 1);
    auto it = byName_.find(first);
    if (it == byName_.end())
        return nullptr;
    for (GameObject* o : it->second) {
        if (o->transform().parent())
            continue;
        if (Transform* t = o->transform().find(rest); t && t->gameObject().activeInHierarchy())
            return &t->gameObject();
    }
    return nullptr;
}

GameObject* Scene::findAny(std::string_view name) const {
    auto it = byName_.find(name);
    // The list can be empty although the key exists, since eraseFrom removes the object but leaves
    // the name's entry in the map.
    if (it == byName_.end() || it->second.empty())
        return nullptr;
    return it->second.front();
}

std::vector<GameObject*> Scene::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    findWithTag(tag, out);
    return out;
}

void Scene::findWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    out.clear();
    auto it = byTag_.find(tag);
    if (it == byTag_.end())
        return;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy())
            out.push_back(o);
}

GameObject* Scene::findOneWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end())
        return nullptr;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy())
            return o;
    return nullptr;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform().parent())
            out.push_back(o.get());
    return out;
}

// Must be called after name_ has changed and only for an indexed object: the old name finds the
// list to leave, the current one the list to join.
void Scene::reindexName(GameObject& object, const std::string& oldName) {
    eraseFrom(byName_[oldName], &object);
    insertById(byName_[object.name_], &object);
}

void Scene::reindexTag(GameObject& object, const std::string& oldTag) {
    eraseFrom(byTag_[oldTag], &object);
    insertById(byTag_[object.tag_], &object);
}

// On an active object the component wakes at once, inside the call that added it. On an inactive
// one nothing happens here, and awoken_ stays false.
void Scene::componentAdded(Component& c) {
    GameObject& o = c.gameObject();
    if (!o.activeInHierarchy())
        return;
    ++depth_;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    if (c.isBehaviour())
        refreshLive(static_cast<Behaviour&>(c));
    --depth_;
}

void Scene::behaviourStateChanged(Behaviour& b) {
    if (!b.gameObject().inScene_)
        return;
    refreshLive(b);
}

void Scene::refreshLive(Behaviour& b) {
    GameObject& o = b.gameObject();
    // The single rule for being live. Callers change one of these inputs and then call this
    // method, which acts only if the result differs from live_, so onEnable and onDisable strictly
    // alternate.
    bool should = b.enabled_ && o.activeInHierarchy() && b.awoken_ && !b.destroyed_;
    // Routines end with the object's active state, not with enabled_: a disabled behaviour on an
    // active object keeps its routines running.
    if (!o.activeInHierarchy())
        stopAllRoutines(b);
    if (should == b.live_)
        return;
    b.live_ = should;
    if (should) {
        live_.push_back(&b);
        for (int p = 0; p < kPhases; ++p)
            if (!(b.lacks_ & (1u << p)))
                phases_[p].push_back(&b);
        // startQueued_ prevents a second entry when a behaviour is switched off and on again
        // before runStarts. If it is off when its turn comes, the flag is cleared without a start,
        // and the next enabling queues it anew.
        if (!b.started_ && !b.startQueued_) {
            b.startQueued_ = true;
            startQueue_.push_back(b.weak_from_this());
        }
        b.onEnable();
    } else {
        // Slots are nulled rather than erased, because a phase loop further up the stack may be
        // walking these lists by index; erasing would shift a later behaviour into a slot already
        // passed and it would miss its call. compactLive closes the holes.
        for (std::vector<Behaviour*>* list : {&live_, &phases_[0], &phases_[1], &phases_[2], &phases_[3]}) {
            auto it = std::find(list->begin(), list->end(), &b);
            if (it != list->end()) {
                *it = nullptr;
                liveHasHoles_ = true;
            }
        }
        b.onDisable();
    }
}

template <class F>
void Scene::forLive(F&& f) {
    ++depth_;
    // The count is fixed up front, so behaviours that go live during the pass are not visited.
    // Unlike runPhase, this also reaches behaviours that have not started yet.
    size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = live_[i];
        if (b && b->live_)
            f(*b);
    }
    --depth_;
}

void Scene::runStarts() {
    ++depth_;
    // The size is read again on each turn, so a behaviour enabled from within another's start is
    // itself started in the same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        auto c = startQueue_[i].lock();
        if (!c)
            continue;
        auto& b = static_cast<Behaviour&>(*c);
        b.startQueued_ = false;
        if (b.live_ && !b.started_) {
            // Set before the call, so a behaviour that toggles itself inside start is not queued a
            // second time.
            b.started_ = true;
            b.start();
        }
    }
    startQueue_.clear();
    --depth_;
}

template <void (Behaviour::*Call)(), Scene::Phase P>
void Scene::runPhase() {
    // Lists are chosen by testing lacks_ against 1 << phase, so the flag values and the phase
    // numbers must stay in step. Reordering one without the other would drop behaviours from the
    // wrong phase; here it fails to compile instead.
    static_assert(Behaviour::kLacksFixedUpdate == 1 << kFixedUpdate && Behaviour::kLacksUpdate == 1 << kUpdate &&
                  Behaviour::kLacksLateUpdate == 1 << kLateUpdate && Behaviour::kLacksGui == 1 << kGui);
    ++depth_;
    std::vector<Behaviour*>& list = phases_[P];
    // Behaviours added while the phase runs land beyond n and wait for its next run. Slots are
    // read through list[i] each time because such an addition may reallocate the vector.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (!b || !b->live_ || !b->started_)
            continue;
        (b->*Call)();
        // Still listed means still alive; one that ran the empty call-back leaves this list for good.
        if (list[i] == b && (b->lacks_ & (1u << P))) {
            list[i] = nullptr;
            liveHasHoles_ = true;
        }
    }
    --depth_;
}

void Scene::fixedUpdate() { runPhase<&Behaviour::fixedUpdate, kFixedUpdate>(); }

void Scene::update() { runPhase<&Behaviour::update, kUpdate>(); }

void Scene::lateUpdate() { runPhase<&Behaviour::lateUpdate, kLateUpdate>(); }

void Scene::onGui() { runPhase<&Behaviour::onGui, kGui>(); }

void Scene::sendToAll(const std::function<void(Behaviour&)>& call) { forLive(call); }

// --- Routines -------------------------------------------------------------------------------------------

int Scene::startRoutine(Behaviour& owner, Routine routine, std::string name) {
    if (!owner.gameObject().activeInHierarchy()) {
        Log::warning("Coroutine couldn't be started because the game object \"" + owner.gameObject().name() +
                     "\" is inactive");
        return -1;
    }
    // From here the entry owns the coroutine frame, and the scene has to destroy it. On the
    // refusal above, the Routine parameter still owns the frame and frees it on return.
    RoutineEntry e;
    e.id = nextRoutineId_++;
    e.name = std::move(name);
    e.owner = owner.weak_from_this();
    e.handle = routine.release();
    routines_.push_back(std::move(e));
    int id = routines_.back().id;
    // The body runs up to its first wait before this method returns, so the routine may already
    // have finished when the caller receives its id.
    step(routines_.back());
    return id;
}

void Scene::step(RoutineEntry& entry) {
    // Resuming may start routines (growing the vector), so find the entry again by id afterwards.
    int id = entry.id;
    Routine::Handle h = entry.handle;
    ++depth_;
    h.resume();
    --depth_;
    auto it = std::find_if(routines_.begin(), routines_.end(), [id](const RoutineEntry& r) { return r.id == id; });
    if (it == routines_.end())
        return;
    RoutineEntry& e = *it;
    // done can be set by the routine stopping itself while it ran. Its frame could not be
    // destroyed then, but it is suspended now, so this is the first point where that is allowed.
    if (e.done || h.done()) {
        if (h.promise().error) {
            try {
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& ex) {
                Log::error("routine " + e.name + " stopped: " + ex.what());
            } catch (...) {
                Log::error("routine " + e.name + " stopped by an exception");
            }
        }
        e.done = true;
        h.destroy();
        e.handle = {};
        return;
    }
    auto& p = h.promise();
    const Clock& c = engine_->time();
    // Turns the relative wait into a value that due() can compare with the clock. wait(1) reached
    // at time 5 stores 6; nextFrame in frame 10 stores 10, and due() asks for a greater count, so
    // it resumes in frame 11. Without a kind, the wait counts as a next-frame wait.
    switch (p.kind) {
    case WaitKind::Scaled: p.amount = c.time() + p.amount; break;
    case WaitKind::Realtime: p.amount = c.realtimeSinceStartup() + p.amount; break;
    case WaitKind::Frame: p.amount = double(c.frameCount()); break;
    case WaitKind::FixedStep: p.amount = c.fixedTime(); break;
    case WaitKind::None: p.amount = double(c.frameCount()); p.kind = WaitKind::Frame; break;
    }
    p.deadlineSet = true;
}

bool Scene::due(RoutineEntry& e, bool fixedStep) {
    if (e.done || !e.handle)
        return false;
    auto& p = e.handle.promise();
    const Clock& c = engine_->time();
    // Absorbs rounding in the summed clock: a deadline of 6 reached as 5.9999999 counts as met
    // instead of costing another frame.
    constexpr double kEps = 1e-6;
    switch (p.kind) {
    case WaitKind::FixedStep: return fixedStep && c.fixedTime() > p.amount;
    case WaitKind::Scaled: return !fixedStep && c.time() + kEps >= p.amount;
    case WaitKind::Realtime: return !fixedStep && c.realtimeSinceStartup() + kEps >= p.amount;
    case WaitKind::Frame:
    case WaitKind::None: return !fixedStep && double(c.frameCount()) > p.amount;
    }
    return false;
}

void Scene::resumeRoutines(bool fixedStep) {
    // Routines started during this pass have already taken their first step in startRoutine, so
    // they are left for a later pass.
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineEntry& e = routines_[i];
        if (e.done)
            continue;
        auto owner = e.owner.lock();
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            e.done = true;
            continue;
        }
        if (due(e, fixedStep))
            step(e);
    }
    // Only the outermost call may erase, since a nested one would shift entries under a loop still
    // running. Routines stopped while suspended still have their frames, which are freed here.
    if (depth_ == 0) {
        for (auto& e : routines_)
            if (e.done && e.handle) {
                e.handle.destroy();
                e.handle = {};
            }
        routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& e) { return e.done; }),
                        routines_.end());
    }
}

void Scene::stopRoutine(Behaviour& owner, int id) {
    for (auto& e : routines_)
        if (e.id == id && e.owner.lock().get() == &owner)
            e.done = true;
}

void Scene::stopRoutines(Behaviour& owner, std::string_view name) {
    for (auto& e : routines_)
        if (!e.done && e.name == name && e.owner.lock().get() == &owner)
            e.done = true;
}

// Only marks entries, because the caller may be one of these routines in mid-resume and its frame
// must outlive the call. Entries whose owner has expired are marked along the way.
void Scene::stopAllRoutines(Behaviour& owner) {
    for (auto& e : routines_) {
        if (e.done)
            continue;
        auto o = e.owner.lock();
        if (!o || o.get() == &owner)
            e.done = true;
    }
}

int Scene::runningRoutines(const Behaviour& owner) const {
    int n = 0;
    for (auto& e : routines_)
        if (!e.done && e.owner.lock().get() == &owner)
            ++n;
    return n;
}

// --- Invocation -----------------------------------------------------------------------------------------

void Scene::addInvoke(Behaviour& owner, std::string method, float delay, float period) {
    // Refused at once when the type has no handler of that name, so a misspelt method shows up in
    // the log here and not when the delay runs out.
    if (!owner.type().message(method)) {
        Log::warning("Trying to Invoke method: " + owner.typeName() + "." + method + " couldn't be called.");
        return;
    }
    invokes_.push_back({owner.weak_from_this(), std::move(method), delay, period});
}

// An empty method name matches all of the owner's invokes, which is how the removal code uses it.
// Entries are only marked, as tickInvokes may be in its loop.
void Scene::cancelInvokes(Behaviour& owner, std::string_view method) {
    for (auto& i : invokes_)
        if (i.owner.lock().get() == &owner && (method.empty() || i.method == method))
            i.cancelled = true;
}

bool Scene::isInvoking(const Behaviour& owner, std::string_view method) const {
    for (auto& i : invokes_)
        if (!i.cancelled && i.owner.lock().get() == &owner && (method.empty() || i.method == method))
            return true;
    return false;
}

void Scene::tickInvokes(float dt) {
    size_t n = invokes_.size();
    ++depth_;
    for (size_t k = 0; k < n; ++k) {
        if (invokes_[k].cancelled)
            continue;
        auto owner = invokes_[k].owner.lock();
        // Only the owner's life is checked, so invokes also fire on a disabled behaviour or an
        // inactive object.
        if (!owner || !owner->alive()) {
            invokes_[k].cancelled = true;
            continue;
        }
        invokes_[k].remaining -= dt;
        if (invokes_[k].remaining > 1e-6f)
            continue;
        // Found before the call: the handler may add invokes and move the list (the type's entry stays put).
        const MessageDescription* m = owner->type().message(invokes_[k].method);
        // A negative period means a single call. Otherwise the period is added to what is left,
        // not assigned, so lateness does not build up: with period 0.5 and dt 0.3, 0.5 falls to
        // 0.2, then -0.1, fires and becomes 0.4. An entry fires at most once per tick, however
        // long dt is.
        if (invokes_[k].period < 0)
            invokes_[k].cancelled = true;
        else
            invokes_[k].remaining += invokes_[k].period > 0 ? invokes_[k].period : dt;
        if (m)
            m->call(*owner, Value{});
    }
    --depth_;
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](auto& i) { return i.cancelled; }),
                   invokes_.end());
}

// --- Removal --------------------------------------------------------------------------------------------

void Scene::tickDelayedDestroys(float dt) {
    for (auto& d : delayed_) {
        d.remaining -= dt;
        if (d.remaining <= 1e-6f && d.object)
            destroy(d.object.get());
    }
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                  [](auto& d) { return d.remaining <= 1e-6f || !d.object; }),
                   delayed_.end());
}

void Scene::flushDestroys() {
    // Destroying can ask for more removals (onDestroy handlers); keep going until none are left.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        // The queue is moved out first, so handlers that call destroy append to the emptied member
        // and not to the vector being walked. The outer loop then picks those up.
        auto objects = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& r : objects)
            if (GameObject* o = r.get())
                destroyImmediate(o);
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& w : comps) {
            auto c = w.lock();
            if (!c || c->destroyed_)
                continue;
            GameObject& o = c->gameObject();
            // Must precede refreshLive, which then finds the behaviour no longer fit to be live
            // and runs onDisable; onDestroy follows below.
            c->destroyed_ = true;
            ++depth_;
            if (c->isBehaviour()) {
                auto& b = static_cast<Behaviour&>(*c);
                refreshLive(b);
                stopAllRoutines(b);
                cancelInvokes(b, {});
            }
            if (c->awoken_)
                c->onDestroy();
            --depth_;
            o.components_.erase(std::remove(o.components_.begin(), o.components_.end(), c), o.components_.end());
        }
    }
    compactLive();
}

void Scene::compactLive() {
    // With depth_ above zero some caller is still indexing these lists, so the holes stay and
    // liveHasHoles_ remains set for a later call.
    if (!liveHasHoles_ || depth_ != 0)
        return;
    live_.erase(std::remove(live_.begin(), live_.end(), nullptr), live_.end());
    for (auto& list : phases_)
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    liveHasHoles_ = false;
}

void Scene::clearForLoad() {
    // Roots are gathered first because each removeTree erases from objects_. The shared pointers
    // also keep a root valid if a handler removes it before its turn; removeTree then returns at
    // once, as inScene_ is false.
    std::vector<std::shared_ptr<GameObject>> doomed;
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->persistent())
            doomed.push_back(o);
    for (auto& o : doomed)
        removeTree(*o);
    pendingDestroy_.clear();
    delayed_.clear();
    flushDestroys();
}

} // namespace tw
