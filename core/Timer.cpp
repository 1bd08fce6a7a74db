/*
 * Derives elapsed time from stamps of the level clock: now, minus the start, minus the time spent
 * paused. StartTimer sets the stamps, pause and resume maintain the paused total, and Toggle
 * compares the elapsed time with the interval.
 */
#include "core/Timer.h"

#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

double Timer::now() const {
    // The level clock as a single-precision value, widened before any arithmetic.
    return double(float(engine().time().timeSinceLevelLoad()));
}

void Timer::StartTimer() {
    if (isStarted)
        return;
    // Clears the pause total and the toggle anchor of an earlier run. It also clears isStarted, so
    // the flag has to be set after it.
    reset();
    start = now();
    isStarted = true;
    isPaused = false;
}

void Timer::reset() {
    isStarted = false;
    isPaused = false;
    start_paused_seconds = 0;
    paused_seconds = 0;
    start = now();
    startTime = 0;
    toggleCounter = 0;
}

void Timer::Stop() {
    reset();
}

void Timer::ResetToggleCounter() {
    toggleCounter = 0;
}

void Timer::pause() {
    start_paused_seconds = now();
    isPaused = true;
}

void Timer::resume() {
    isPaused = false;
    // Adds this pause to the total: started at 10, paused from 12 to 15, the timer shows 20 - 10 -
    // 3 = 7 at level time 20.
    paused_seconds += now() - start_paused_seconds;
}

void Timer::SetTimeDuration(float t) {
    timeDelay = t;
}

void Timer::Increment(float t) {
    start += double(t);
    // The reset also stops the timer, so it needs StartTimer before it counts again.
    if (start > now())
        reset();
}

void Timer::Decrement(float t) {
    start -= double(t);
    if (start < 0)
        reset();
}

int Timer::GetToggleCount() const {
    return toggleCounter;
}

// While paused or stopped the last computed value is returned, not one worked out at the moment of
// the pause.
double Timer::elapsed() {
    if (!isPaused && isStarted)
        seconds = now() - start - paused_seconds;
    return seconds;
}

int Timer::GetElapsedTime() {
    return int(elapsed());
}

float Timer::GetElapsedSeconds() {
    return float(elapsed());
}

bool Timer::Toggle() {
    if (isPaused)
        return false;
    if (!isStarted)
        return false;
    seconds = now() - start - paused_seconds;
    // With a delay of 1, a first call at 2.5 s answers true and moves the anchor to 2.5; the next
    // true comes at 3.5 s or later.
    if (seconds - startTime < double(timeDelay))
        return false;
    // Re-anchor on the elapsed time now, not on the previous anchor plus the interval: no catch-up.
    startTime = seconds;
    ++toggleCounter;
    return true;
}

void Timer::registerType(tw::TypeRegistry& registry) {
    registry.add<Timer>("Timer")
        .field("isStarted", &Timer::isStarted)
        .field("isPaused", &Timer::isPaused)
        .field("timeDelay", &Timer::timeDelay)
        .message("StartTimer", &Timer::StartTimer)
        .message("reset", &Timer::reset)
        .message("Stop", &Timer::Stop)
        .message("ResetToggleCounter", &Timer::ResetToggleCounter)
        .message("pause", &Timer::pause)
        .message("resume", &Timer::resume)
        .message("SetTimeDuration", &Timer::SetTimeDuration)
        .message("Increment", &Timer::Increment)
        .message("Decrement", &Timer::Decrement);
}
