#pragma once

namespace tw {

/// The engine's clocks. Scaled time stands still at time scale 0; fixed steps are 0.02 s of scaled time.
class Clock {
public:
    static constexpr float kFixedDeltaTime = 0.02f; // seconds of scaled game time per physics step
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f; // a longer frame (a hitch) counts as this much

    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

    /// Scaled frame time; inside a fixed step, the fixed step.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 0 ? dt : kFixedDeltaTime; }
    /// Scaled seconds since the app started.
    double time() const { return time_; }
    double timeSinceLevelLoad() const { return time_ - levelLoadTime_; }
    /// Unscaled seconds since start (the headless driver's frame steps, so runs repeat).
    double realtimeSinceStartup() const { return realtime_; }
    long long frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }
    double fixedTime() const { return fixedTime_; }

    // Driven by the Engine.
    void beginFrame(double unscaledDt) {
        double dt = unscaledDt < 0 ? 0 : (unscaledDt > kMaxDeltaTime ? kMaxDeltaTime : unscaledDt);
        unscaledDeltaTime_ = float(dt);
        realtime_ += dt;
        deltaTime_ = float(dt * timeScale_);
        time_ += double(deltaTime_);
        ++frameCount_;
    }
    /// A frame while the app is suspended: only unscaled time passes; scaled time and deltaTime stand at 0.
    void beginSuspendedFrame(double unscaledDt) {
        double dt = unscaledDt < 0 ? 0 : (unscaledDt > kMaxDeltaTime ? kMaxDeltaTime : unscaledDt);
        unscaledDeltaTime_ = float(dt);
        realtime_ += dt;
        deltaTime_ = 0.0f;
        ++frameCount_;
    }
    void setInFixedStep(bool on) { inFixedStep_ = on; }
    void advanceFixed() { fixedTime_ += fixedDeltaTime_; }
    void levelLoaded() { levelLoadTime_ = time_; }

private:
    float timeScale_ = 1.0f;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = kFixedDeltaTime;
    double time_ = 0;
    double fixedTime_ = 0;
    double levelLoadTime_ = 0;
    double realtime_ = 0;
    long long frameCount_ = 0;
    bool inFixedStep_ = false;
};

} // namespace tw
