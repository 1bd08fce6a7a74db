#include "platform/scene/Engine.h"

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/scene/AssetCatalog.h"
#include "platform/scene/Camera.h"
#include "platform/tween/Tween.h"

namespace tw {

Engine* Engine::current_ = nullptr;

Engine::Engine()
    : prefabs_(std::make_unique<PrefabLibrary>(*this)), assets_(std::make_unique<AssetCatalog>()),
      scene_(std::make_unique<Scene>(*this)), sceneManager_(*this) {
    TW_ASSERT(current_ == nullptr, "only one Engine at a time: destroy the previous one first");
    current_ = this;
    registerSceneTypes(registry_);
    assets_->registerKind("prefab", [this](const std::string& name) { return prefabs_->exists(name); });
    // The tween service is part of every engine, added before any frame so no hook adds it mid-loop.
    Tweens::of(*this);
}

Engine::~Engine() {
    // Objects first (their onDestroy may reach services), then the services.
    scene_->clearForLoad();
    std::vector<GameObject*> rest;
    for (auto& o : scene_->objects())
        if (!o->transform().parent())
            rest.push_back(o.get());
    for (GameObject* o : rest)
        scene_->destroyImmediate(o);
    prefabs_->clear();
    scene_.reset();
    services_.clear();
    current_ = nullptr;
}

Engine& Engine::current() {
    TW_ASSERT(current_ != nullptr, "no Engine: create one before running components");
    return *current_;
}

Engine* Engine::currentOrNull() { return current_; }

void Engine::setContentDir(std::string dir) {
    contentDir_ = std::move(dir);
    prefabs_->setFolder(contentDir_ + "/prefabs");
}

void Engine::frame(double unscaledDt) {
    if (suspended_) {
        clock_.beginSuspendedFrame(unscaledDt);
        input_.beginFrame(clock_.unscaledDeltaTime());
        for (auto& s : services_)
            s->suspendedFrame();
        sceneManager_.applyPending();
        if (prefs_.dirty())
            prefs_.flush();
        return;
    }
    clock_.beginFrame(unscaledDt);
    input_.beginFrame(clock_.unscaledDeltaTime());
    for (auto& s : services_)
        s->frameBegin();
    scene_->runStarts();

    // As many fixed steps as the scaled time owes; a long hitch runs a bounded number of them.
    constexpr int kMaxFixedSteps = 20;
    fixedAccumulator_ += double(clock_.deltaTime());
    const double fdt = double(clock_.fixedDeltaTime());
    int steps = 0;
    while (fixedAccumulator_ + 1e-7 >= fdt && steps < kMaxFixedSteps) {
        clock_.setInFixedStep(true);
        clock_.advanceFixed();
        scene_->fixedUpdate();
        for (auto& s : services_)
            s->fixedStep(float(fdt));
        scene_->resumeRoutines(true);
        clock_.setInFixedStep(false);
        fixedAccumulator_ -= fdt;
        ++steps;
    }
    if (steps == kMaxFixedSteps && fixedAccumulator_ > fdt)
        fixedAccumulator_ = 0;

    scene_->update();
    scene_->resumeRoutines(false);
    scene_->tickInvokes(clock_.deltaTime());
    for (auto& s : services_)
        s->afterUpdate();
    scene_->lateUpdate();
    scene_->tickDelayedDestroys(clock_.deltaTime());
    scene_->flushDestroys();
    for (auto& s : services_)
        s->frameEnd();
    sceneManager_.applyPending();
    if (prefs_.dirty())
        prefs_.flush();
}

void Engine::gui() {
    for (auto& s : services_)
        s->guiBegin();
    if (!suspended_)
        scene_->onGui();
    for (auto& s : services_)
        s->guiEnd();
}

void Engine::applicationFocus(bool focused) {
    scene_->sendToAll([focused](Behaviour& b) { b.onApplicationFocus(focused); });
}

void Engine::applicationPause(bool paused) {
    scene_->sendToAll([paused](Behaviour& b) { b.onApplicationPause(paused); });
}

void Engine::applicationQuit() {
    scene_->sendToAll([](Behaviour& b) { b.onApplicationQuit(); });
    if (prefs_.dirty())
        prefs_.flush();
}

void Engine::notifySceneUnloading() {
    for (auto& s : services_)
        s->sceneUnloading();
}

void Engine::notifySceneLoaded() {
    clock_.levelLoaded();
    for (auto& s : services_)
        s->sceneLoaded();
}

} // namespace tw
