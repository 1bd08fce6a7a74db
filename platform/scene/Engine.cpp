/*
 * Runs one engine's frames and tells code that holds no component which engine it is talking to.
 * Frames, GUI passes and application call-backs each open a Scope, so current() answers with this
 * engine until they return. frame() passes control to the clock, input, scene and services in a
 * fixed order, and scene changes wait until the end of the frame, after the update and service
 * hooks. Services take part through eachService, which also raises the depth that addService
 * checks.
 */
#include "platform/scene/Engine.h"

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/scene/AssetCatalog.h"
#include "platform/scene/Camera.h"
#include "platform/tween/Tween.h"

namespace tw {

Engine* Engine::active_ = nullptr;
Engine* Engine::newest_ = nullptr;

// Scopes nest like a stack through previous_: if engine A's frame runs a frame of B, A is current
// again once B's Scope ends. They must therefore end in reverse order of creation.
Engine::Scope::Scope(Engine& engine) : previous_(active_) { active_ = &engine; }

Engine::Scope::~Scope() { active_ = previous_; }

Engine::Engine()
    : prefabs_(std::make_unique<PrefabLibrary>(*this)), assets_(std::make_unique<AssetCatalog>()),
      scene_(std::make_unique<Scene>(*this)), sceneManager_(*this) {
    older_ = newest_;
    newest_ = this;
    Scope scope(*this);
    registerSceneTypes(registry_);
    assets_->registerKind("prefab", [this](const std::string& name) { return prefabs_->exists(name); });
    // The tween service is part of every engine, added before any frame so no hook adds it mid-loop.
    Tweens::of(*this);
}

Engine::~Engine() {
    {
        // The inner block ends this Scope before the assertion below, so active_ can equal this
        // there only if an outer Scope still names this engine.
        Scope scope(*this);
        // Objects first (their onDestroy may reach services), then the services.
        scene_->clearForLoad();
        // Roots are gathered into a separate list because destroying objects may change the list
        // being walked.
        std::vector<GameObject*> rest;
        for (auto& o : scene_->objects())
            if (!o->transform().parent())
                rest.push_back(o.get());
        for (GameObject* o : rest)
            scene_->destroyImmediate(o);
        prefabs_->clear();
        scene_.reset();
        services_.clear();
    }
    TW_ASSERT(active_ != this, "an Engine destroyed inside its own frame or Scope: end the Scope first");
    // Unlink from the chain of live engines, wherever this one sits in it.
    for (Engine** link = &newest_; *link; link = &(*link)->older_)
        if (*link == this) {
            *link = older_;
            // The link is either newest_ or some engine's older_, so one write serves both cases:
            // with C, B, A from newest to oldest, destroying B makes C's older_ point to A.
            break;
        }
}

Engine& Engine::current() {
    Engine* e = currentOrNull();
    TW_ASSERT(e != nullptr, "no Engine: create one before running components");
    return *e;
}

Engine* Engine::currentOrNull() { return active_ ? active_ : newest_; }

void Engine::setContentDir(std::string dir) {
    contentDir_ = std::move(dir);
    // Built from contentDir_ because dir has just been moved from; "game" gives "game/prefabs".
    prefabs_->setFolder(contentDir_ + "/prefabs");
}

void Engine::frame(double unscaledDt) {
    Scope scope(*this);
    // This branch leaves fixedAccumulator_ untouched, so time owed before the suspension is still
    // owed after it. Pending scene changes and settings writes still go through.
    if (suspended_) {
        clock_.beginSuspendedFrame(unscaledDt);
        input_.beginFrame(clock_.unscaledDeltaTime());
        eachService([&](EngineService& s) { s.suspendedFrame(); });
        sceneManager_.applyPending();
        if (prefs_.dirty())
            prefs_.flush();
        return;
    }
    clock_.beginFrame(unscaledDt);
    input_.beginFrame(clock_.unscaledDeltaTime());
    scene_->runStarts();

    // As many fixed steps as the scaled time owes; a long hitch runs a bounded number of them.
    constexpr int kMaxFixedSteps = 20;
    // The remainder carries over between frames: with a 0.02 step, a 0.05 frame runs two steps and
    // leaves 0.01, so the next 0.05 frame runs three. The small tolerance in the loop keeps
    // rounding from delaying a step that is due.
    fixedAccumulator_ += double(clock_.deltaTime());
    const double fdt = double(clock_.fixedDeltaTime());
    int steps = 0;
    while (fixedAccumulator_ + 1e-7 >= fdt && steps < kMaxFixedSteps) {
        clock_.setInFixedStep(true);
        clock_.advanceFixed();
        scene_->fixedUpdate();
        eachService([&](EngineService& s) { s.fixedStep(float(fdt)); });
        scene_->resumeRoutines(true);
        clock_.setInFixedStep(false);
        fixedAccumulator_ -= fdt;
        ++steps;
    }
    // Drops the debt when more than one step is still owed at the cap, so it can't slow later
    // frames. A scaled delta of 1.0 with a 0.02 step owes 50 steps: 20 run and the remaining 0.6
    // is dropped.
    if (steps == kMaxFixedSteps && fixedAccumulator_ > fdt)
        fixedAccumulator_ = 0;

    scene_->update();
    scene_->resumeRoutines(false);
    scene_->tickInvokes(clock_.deltaTime());
    eachService([&](EngineService& s) { s.afterUpdate(); });
    scene_->lateUpdate();
    scene_->tickDelayedDestroys(clock_.deltaTime());
    scene_->flushDestroys();
    eachService([&](EngineService& s) { s.frameEnd(); });
    sceneManager_.applyPending();
    if (prefs_.dirty())
        prefs_.flush();
}

void Engine::gui() {
    Scope scope(*this);
    eachService([&](EngineService& s) { s.guiBegin(); });
    // The begin and end hooks run even while suspended, so services still see them in pairs.
    if (!suspended_)
        scene_->onGui();
    eachService([&](EngineService& s) { s.guiEnd(); });
}

void Engine::applicationFocus(bool focused) {
    Scope scope(*this);
    scene_->sendToAll([focused](Behaviour& b) { b.onApplicationFocus(focused); });
}

void Engine::applicationPause(bool paused) {
    Scope scope(*this);
    scene_->sendToAll([paused](Behaviour& b) { b.onApplicationPause(paused); });
}

void Engine::applicationQuit() {
    Scope scope(*this);
    scene_->sendToAll([](Behaviour& b) { b.onApplicationQuit(); });
    // Flushed after the call-backs, so settings changed while quitting are written too.
    if (prefs_.dirty())
        prefs_.flush();
}

void Engine::notifySceneUnloading() {
    eachService([&](EngineService& s) { s.sceneUnloading(); });
}

void Engine::notifySceneLoaded() {
    clock_.levelLoaded();
    eachService([&](EngineService& s) { s.sceneLoaded(); });
}

} // namespace tw
