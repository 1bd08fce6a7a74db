#pragma once
// The game's one rate gate. Weapons and enemies each own timers (instantiated from a timer object
// template) and ask them whether their interval has passed before they fire, launch or change movement.
// A timer has no per-frame work: it keeps time stamps and compares them with the level clock when asked.
//
// The clock is the scaled time since the current scene was loaded, read as a single-precision value and
// widened to double: timers slow down in slow motion, stand still at time scale 0, and belong to the scene
// that made them.
#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
}

class Timer : public tw::Component {
public:
    // Fields in declaration order; all times are seconds of level time.
    double start = -1.0;                // level time of the last (re)start
    double startTime = -1.0;            // elapsed time at the last successful Toggle; 0 after a start
    double seconds = -1.0;              // elapsed time computed at the last query
    double start_paused_seconds = -1.0; // level time at which the current pause began
    double paused_seconds = -1.0;       // paused time since the last start
    int toggleCounter = 0;              // successful toggles since the last start
    bool isStarted = false;
    bool isPaused = false;
    float timeDelay = 0.0f; // the interval, seconds

    /// Starts the timer unless it runs already (a running timer keeps its first start).
    void StartTimer();
    /// Not started, not paused, anchored at now; `seconds` is kept.
    void reset();
    /// The same as reset(): to restart a timer, Stop then StartTimer.
    void Stop();
    void ResetToggleCounter();
    void pause();
    /// Call only after pause().
    void resume();
    void SetTimeDuration(float t);
    /// Moves the start later by `t`; a start past now resets the timer.
    void Increment(float t);
    /// Moves the start earlier by `t`; a start below 0 resets the timer.
    void Decrement(float t);
    int GetToggleCount() const;
    /// Elapsed whole seconds (truncated toward zero); a paused or stopped timer answers its stored value.
    int GetElapsedTime();
    float GetElapsedSeconds();
    /// Answers true at most once per `timeDelay` seconds of level time, and only when asked: intervals
    /// that pass unasked are not banked. False while stopped or paused.
    bool Toggle();

    static void registerType(tw::TypeRegistry& registry);

private:
    double now() const;
    /// The stored `seconds`, brought up to date first when the timer runs.
    double elapsed();
};
