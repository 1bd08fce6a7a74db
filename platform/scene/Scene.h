#pragma once
#include <array>
#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/fwd.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Routine.h"

namespace tw {

/// The world of live objects: every object of the loaded scene plus those that survive scene loads.
/// It runs the call-backs, routines, invocations and removals in the engine's order, and applies
/// creation and destruction asked for during a call-back at a defined point of the frame.
class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return *engine_; }

    /// The loaded scene file's "environment" block (sky, fog, sun ...), read by the renderer.
    const nlohmann::json& environment() const { return environment_; }
    void setEnvironment(nlohmann::json env) { environment_ = std::move(env); }

    /// Creates an active root object with no components; awake of components added later runs at once.
    GameObject* createObject(std::string name, Transform* parent = nullptr);
    /// Creates an object that stays unregistered (no call-backs, not findable) until activate(); used by
    /// loaders that fill in fields before awake.
    GameObject* createDetached(std::string name, Transform* parent = nullptr);
    /// Registers a detached object tree and runs awake/onEnable where active.
    void activate(GameObject& root);

    /// Deep copy with components and field values; references inside the copy point into the copy.
    GameObject* instantiate(GameObject& original, Transform* parent = nullptr);
    GameObject* instantiate(GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);
    /// A copy that is not registered yet (no call-backs, not findable); activate() wakes it. Loaders use
    /// it to build scene objects from prefab templates before filling in their fields.
    GameObject* instantiateDetached(GameObject& original, Transform* parent = nullptr) {
        return copyDetached(original, parent);
    }

    /// Removes the object (and children) at the end of this frame.
    void destroy(GameObject* object);
    /// Removes it after `seconds` of scaled game time.
    void destroy(GameObject* object, float seconds);
    void destroy(Component* component);
    /// Removes at once, with onDisable and onDestroy; for scene changes and tests.
    void destroyImmediate(GameObject* object);
    /// Keeps this root object (and its children) across scene loads.
    void dontDestroyOnLoad(GameObject* object);

    // Finding.
    /// First active object with this name, or the object at a slash path from a root ("Panel/OkButton").
    GameObject* find(std::string_view nameOrPath) const;
    /// First object with this name, active or not.
    GameObject* findAny(std::string_view name) const;
    /// Every active object with this tag, in creation order.
    std::vector<GameObject*> findWithTag(std::string_view tag) const;
    /// The same into `out` (cleared first), keeping its capacity: for lists refilled every frame.
    void findWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    GameObject* findOneWithTag(std::string_view tag) const;
    /// Every enabled component of a type on active objects.
    template <class T>
    std::vector<T*> findObjectsOfType() const;
    template <class T>
    T* findObjectOfType() const;
    /// The scene's index of enabled components of type T on active objects, in the order they were enabled.
    /// Cameras, lights and renderers keep it current from their onEnable/onDisable (which also run when
    /// their object dies), so drawing and picking walk only this scene's objects.
    template <class T>
    const std::vector<T*>& enabled() const;
    template <class T>
    void addEnabled(T& component);
    template <class T>
    void removeEnabled(T& component);
    /// Root objects in creation order (active or not).
    std::vector<GameObject*> roots() const;
    /// Every registered object in creation order.
    const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }

    // The frame, driven by the Engine.
    void runStarts();
    void fixedUpdate();
    void update();
    void lateUpdate();
    void onGui();
    void resumeRoutines(bool fixedStep);
    void tickInvokes(float scaledDelta);
    void tickDelayedDestroys(float scaledDelta);
    void flushDestroys();
    void sendToAll(const std::function<void(Behaviour&)>& call);

    /// Removes everything that is not persistent, at once (scene change).
    void clearForLoad();

    // Routine and invoke bookkeeping, used by Behaviour.
    int startRoutine(Behaviour& owner, Routine routine, std::string name);
    void stopRoutine(Behaviour& owner, int id);
    void stopRoutines(Behaviour& owner, std::string_view name);
    void stopAllRoutines(Behaviour& owner);
    int runningRoutines(const Behaviour& owner) const;
    void addInvoke(Behaviour& owner, std::string method, float delay, float period);
    void cancelInvokes(Behaviour& owner, std::string_view method);
    bool isInvoking(const Behaviour& owner, std::string_view method) const;

    // Called by objects and components.
    void reindexName(GameObject& object, const std::string& oldName);
    void reindexTag(GameObject& object, const std::string& oldTag);
    void behaviourStateChanged(Behaviour& b);
    void componentAdded(Component& c);

private:
    struct RoutineEntry {
        int id;
        std::string name;
        std::weak_ptr<Component> owner;
        Routine::Handle handle;
        bool done = false;
    };
    struct InvokeEntry {
        std::weak_ptr<Component> owner;
        std::string method;
        float remaining;
        float period; // < 0: once
        bool cancelled = false;
    };
    struct DelayedDestroy {
        ObjectRef object;
        float remaining;
    };

    struct EnabledListBase {
        virtual ~EnabledListBase() = default;
    };
    template <class T>
    struct EnabledList final : EnabledListBase {
        std::vector<T*> items;
    };

    GameObject* copyDetached(GameObject& original, Transform* parent);
    void registerTree(GameObject& root);
    void awakeTree(GameObject& root);
    void refreshLive(Behaviour& b);
    void removeTree(GameObject& object);
    void step(RoutineEntry& e);
    bool due(RoutineEntry& e, bool fixedStep);
    template <class F>
    void forLive(F&& f);
    // The live behaviours that may have each per-frame call-back, in the order they went live.
    enum Phase { kFixedUpdate, kUpdate, kLateUpdate, kGui, kPhases };
    template <void (Behaviour::*Call)(), Phase P>
    void runPhase();
    void compactLive();

    Engine* engine_;
    nlohmann::json environment_;
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<std::shared_ptr<GameObject>> detached_;
    // Looked up by string_view without building a string (heterogeneous lookup).
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using NameIndex = std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>>;
    NameIndex byName_;
    NameIndex byTag_;
    std::vector<Behaviour*> live_;
    std::array<std::vector<Behaviour*>, kPhases> phases_;
    bool liveHasHoles_ = false;
    std::vector<std::weak_ptr<Component>> startQueue_;
    std::vector<RoutineEntry> routines_;
    std::vector<InvokeEntry> invokes_;
    std::vector<DelayedDestroy> delayed_;
    std::vector<ObjectRef> pendingDestroy_;
    std::vector<std::weak_ptr<Component>> pendingComponentDestroy_;
    std::unordered_map<std::type_index, std::unique_ptr<EnabledListBase>> enabled_;
    int nextRoutineId_ = 1;
    int depth_ = 0; // > 0 while call-backs run
};

template <class T>
std::vector<T*> Scene::findObjectsOfType() const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
        if (!o->activeInHierarchy())
            continue;
        for (const auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get())) {
                if constexpr (std::is_base_of_v<Behaviour, T>) {
                    if (!t->enabled())
                        continue;
                }
                out.push_back(t);
            }
    }
    return out;
}

template <class T>
const std::vector<T*>& Scene::enabled() const {
    static const std::vector<T*> kNone; // an empty answer, shared; never filled
    auto it = enabled_.find(typeid(T));
    return it == enabled_.end() ? kNone : static_cast<const EnabledList<T>&>(*it->second).items;
}

template <class T>
void Scene::addEnabled(T& component) {
    auto& slot = enabled_[typeid(T)];
    if (!slot)
        slot = std::make_unique<EnabledList<T>>();
    auto& items = static_cast<EnabledList<T>&>(*slot).items;
    TW_ASSERT(std::find(items.begin(), items.end(), &component) == items.end(),
              "a component joined its scene's enabled index twice: call addEnabled only from onEnable");
    items.push_back(&component);
}

template <class T>
void Scene::removeEnabled(T& component) {
    auto it = enabled_.find(typeid(T));
    TW_ASSERT(it != enabled_.end(), "removeEnabled without addEnabled: pair them in onEnable/onDisable");
    auto& items = static_cast<EnabledList<T>&>(*it->second).items;
    auto pos = std::find(items.begin(), items.end(), &component);
    TW_ASSERT(pos != items.end(), "removeEnabled without addEnabled: pair them in onEnable/onDisable");
    items.erase(pos);
}

template <class T>
T* Scene::findObjectOfType() const {
    for (const auto& o : objects_) {
        if (!o->activeInHierarchy())
            continue;
        if (T* t = o->template getComponent<T>())
            return t;
    }
    return nullptr;
}

} // namespace tw
