#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/data/Prefs.h"
#include "platform/input/Input.h"
#include "platform/scene/Clock.h"
#include "platform/scene/EngineService.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"

namespace tw {

class PrefabLibrary;
class AssetCatalog;

/// Screen size in pixels; drivers update it the frame a window changes size.
struct ScreenInfo {
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
    // Asked of the windowed driver (headless runs keep their fixed step); the driver applies a change in
    // the next frame (F11 flips `fullscreen` through the input bindings).
    int targetFrameRate = 0; // frames per second at most; 0: as fast as vsync allows
    bool vsync = true;       // frames wait for the display's refresh
    bool fullscreen = false;
};

/// The engine: clocks, input, stored settings, the type registry, the live scene, the scene manager and
/// the services, driven one frame at a time by a driver (windowed or headless). Everything a running
/// game has lives here or in its scene: several engines can live in one process (a preview beside the
/// game, tests) and never see each other's objects.
///
/// Components reach their engine through Component::engine(). Engine::current() is for code that holds
/// no component (static helpers such as Physics::raycast, Camera::main(), the immediate-mode GUI calls):
/// it is the engine whose frame, GUI pass, scene load or call-back is running, and outside those the one
/// most recently created that is still alive. Main thread only.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();

    /// Makes `engine` current for the scope's lifetime, then restores the engine that was current.
    class Scope {
    public:
        explicit Scope(Engine& engine);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Engine* previous_;
    };

    Clock& time() { return clock_; }
    Input& input() { return input_; }
    Prefs& prefs() { return prefs_; }
    void setPrefs(Prefs prefs) { prefs_ = std::move(prefs); }
    TypeRegistry& registry() { return registry_; }
    Scene& scene() { return *scene_; }
    SceneManager& scenes() { return sceneManager_; }
    PrefabLibrary& prefabs() { return *prefabs_; }
    AssetCatalog& assets() { return *assets_; }
    Layers& layers() { return layers_; }
    ScreenInfo& screen() { return screen_; }

    /// The master audio volume, 0 silences everything.
    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float v) { masterVolume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

    /// The content folder (scenes, prefabs, sprites, sounds).
    const std::string& contentDir() const { return contentDir_; }
    void setContentDir(std::string dir);

    // Services.
    /// Adds a service; its hooks run in ServiceOrder among the others'. One service per type; add them while
    /// setting up, never from inside a service hook.
    template <class T>
    T* addService(std::shared_ptr<T> service) {
        TW_ASSERT(!byType_.count(typeid(T)), "a second service of one type: find the first with service<T>()");
        TW_ASSERT(hookDepth_ == 0, "a service added from inside a service hook: install it while setting up");
        T* raw = service.get();
        const int rank = int(service->order());
        auto at = services_.begin();
        while (at != services_.end() && int((*at)->order()) <= rank)
            ++at;
        services_.insert(at, service);
        byType_[typeid(T)] = raw;
        return raw;
    }
    template <class T>
    T* service() const {
        auto it = byType_.find(typeid(T));
        return it == byType_.end() ? nullptr : static_cast<T*>(it->second);
    }
    const std::vector<std::shared_ptr<EngineService>>& services() const { return services_; }

    /// One frame of `unscaledDt` seconds: input, starts, fixed steps, update, routines, invokes,
    /// lateUpdate, delayed removals, end-of-frame removals, scene change, settings write.
    void frame(double unscaledDt);
    /// The GUI pass (drivers call it after rendering the cameras).
    void gui();

    /// App focus and pause call-backs to every active behaviour.
    void applicationFocus(bool focused);
    void applicationPause(bool paused);
    void applicationQuit();

    /// While suspended the app is covered by another activity (a full-screen ad): frames advance only
    /// unscaled time and input and call the services' suspendedFrame(); no behaviour, routine, physics
    /// step or onGui runs, and the game sees none of the input of those frames.
    void setSuspended(bool suspended) { suspended_ = suspended; }
    bool suspended() const { return suspended_; }

    /// Set by game code (quit button); drivers end the run when they see it.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Used by the scene manager around a scene change.
    void notifySceneUnloading();
    void notifySceneLoaded();

private:
    template <class F>
    void eachService(F&& f) {
        ++hookDepth_;
        for (auto& s : services_)
            f(*s);
        --hookDepth_;
    }

    static Engine* active_; // set by a Scope (a running frame, GUI pass, scene load)
    static Engine* newest_; // the most recently created live engine; older ones chain through older_
    Engine* older_ = nullptr;
    Clock clock_;
    Input input_;
    Prefs prefs_;
    TypeRegistry registry_;
    Layers layers_;
    ScreenInfo screen_;
    std::unique_ptr<PrefabLibrary> prefabs_;
    std::unique_ptr<AssetCatalog> assets_;
    std::unique_ptr<Scene> scene_;
    SceneManager sceneManager_;
    std::vector<std::shared_ptr<EngineService>> services_;
    std::unordered_map<std::type_index, void*> byType_;
    std::string contentDir_;
    int hookDepth_ = 0; // > 0 while the services' hooks run
    float masterVolume_ = 1.0f;
    double fixedAccumulator_ = 0.0;
    bool quitRequested_ = false;
    bool suspended_ = false;
};

} // namespace tw
