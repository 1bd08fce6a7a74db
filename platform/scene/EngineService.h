#pragma once

namespace tw {

/// The one order in which the engine runs its services' hooks, whichever driver installs them and in
/// whatever order: tweens, audio, render, animation, physics, device, ads, then any other service in the
/// order it was added.
enum class ServiceOrder : int { Tweens = 100, Audio = 200, Render = 300, Animation = 400, Physics = 500, Device = 600, Ads = 700, Other = 1000 };

/// A subsystem the engine drives each frame (physics, audio, tweens, ads ...). Hooks run in ServiceOrder.
class EngineService {
public:
    virtual ~EngineService() = default;
    /// Where this service's hooks run among the others'.
    virtual ServiceOrder order() const { return ServiceOrder::Other; }
    /// After the behaviours' fixedUpdate, once per fixed step (physics steps and sends contacts here).
    virtual void fixedStep(float /*dt*/) {}
    /// After update and the routines, before lateUpdate.
    virtual void afterUpdate() {}
    /// At the end of the frame, after removals.
    virtual void frameEnd() {}
    /// Just before a scene change removes the old objects.
    virtual void sceneUnloading() {}
    /// After a new scene's objects were created and awoken.
    virtual void sceneLoaded() {}
    /// Just before the behaviours' onGui in the GUI pass, and just after it (the GUI records its draw list
    /// between the two).
    virtual void guiBegin() {}
    virtual void guiEnd() {}
    /// Instead of every other frame hook while the app is suspended (Engine::setSuspended): the one service
    /// that covers the app (a full-screen ad) keeps working here.
    virtual void suspendedFrame() {}
};

} // namespace tw
