/*
 * Moves, scales and times scene objects by stepping a list of shared tween states once per frame.
 * Tweens::make appends a state and returns a handle that holds it weakly, so the list is what
 * keeps a tween alive between frames. afterUpdate counts down the delay, calls begin to fix the
 * start, target and run time, writes the eased value to the transform and calls finish at the end.
 * Cancelling or taking over a tween just sets its finished flag; the entry leaves the list at the
 * bottom of afterUpdate, so no index shifts during the walk.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace tw {
namespace detail {

// The fields down to `order` are filled in by Tweens::make and the handle. From `started` on they
// record progress, and of those the handle writes only `finished`.
struct TweenState {
    TweenKind kind = TweenKind::Delay;
    ObjectRef object;
    glm::vec3 value{0.0f}; // target, or offset when `relative`
    bool relative = false;
    float duration = 0.0f;
    float speed = 0.0f; // > 0: governs the duration
    Ease ease = Ease::linear;
    float delay = 0.0f;
    bool realTime = false;
    Space space = Space::World;
    bool axis[3] = {true, true, true};
    ObjectRef completeTarget;
    std::string completeMessage;
    std::function<void()> completeCall;
    // afterUpdate skips the state while the clock still shows this frame, which leaves the maker
    // time to set options.
    long long madeInFrame = 0;
    // Lets begin tell older tweens from newer ones, so a tween never ends one made after it.
    unsigned long long order = 0;

    bool started = false;
    bool finished = false;
    double waited = 0.0;
    double elapsed = 0.0;
    double runTime = 0.0; // seconds of the run, fixed at the start
    // Both ends are set in begin, not at creation, and mean nothing until `started` is true.
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
};

} // namespace detail

namespace {

using detail::TweenState;

// Frame times add up in floats; a run this close to its end counts as done, so a 1 s tween stepped in
// sixtieths ends on the sixtieth frame, not the sixty-first.
constexpr double kEndSlack = 1e-5; // seconds

// `space` matters to moves only; a scale is read as local scale. The setters in apply must stay
// paired with these getters.
glm::vec3 current(const TweenState& s, Transform& t) {
    if (s.kind == TweenKind::Scale)
        return t.localScale();
    return s.space == Space::Self ? t.localPosition() : t.position();
}

// Starts from the object's present value and replaces just the enabled axes. With y switched off,
// an object at (1, 2, 3) and v = (4, 5, 6) give (4, 2, 6).
void apply(const TweenState& s, Transform& t, const glm::vec3& v) {
    glm::vec3 out = current(s, t);
    for (int i = 0; i < 3; ++i)
        if (s.axis[i])
            out[i] = v[i];
    if (s.kind == TweenKind::Scale)
        t.setLocalScale(out);
    else if (s.space == Space::Self)
        t.setLocalPosition(out);
    else
        t.setPosition(out);
}

// NaN, infinities and negative numbers become 0, which each option can take: no delay, a run that
// ends on its first step, or a speed that leaves the duration in charge. A NaN let through would
// fail every comparison in afterUpdate, and the tween would never end.
float sanitized(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

} // namespace

// ---- TweenHandle

std::shared_ptr<TweenState> TweenHandle::live() const {
    // Null for an empty handle, a state already dropped from the list, or one that is finished but
    // not yet dropped. The returned pointer keeps the state alive while the caller uses it.
    auto s = state_.lock();
    return s && !s->finished ? s : nullptr;
}

// The curve is read at every step, so a change during the run applies from the next step on.
TweenHandle& TweenHandle::ease(Ease curve) {
    if (auto s = live())
        s->ease = curve;
    return *this;
}

TweenHandle& TweenHandle::ease(std::string_view name) {
    if (auto s = live()) {
        if (auto curve = easeByName(name))
            s->ease = *curve;
        else
            Log::warning("Tween: unknown easing \"" + std::string(name) + "\"; keeping " + easeName(s->ease));
    }
    return *this;
}

TweenHandle& TweenHandle::delay(float seconds) {
    if (auto s = live())
        s->delay = sanitized(seconds);
    return *this;
}

// Read once, in begin; a call after the start no longer changes the run time. Zero or an invalid
// speed falls back to the duration.
TweenHandle& TweenHandle::speed(float unitsPerSecond) {
    if (auto s = live())
        s->speed = sanitized(unitsPerSecond);
    return *this;
}

TweenHandle& TweenHandle::realTime(bool on) {
    if (auto s = live())
        s->realTime = on;
    return *this;
}

TweenHandle& TweenHandle::space(Space sp) {
    if (auto s = live())
        s->space = sp;
    return *this;
}

TweenHandle& TweenHandle::axes(bool x, bool y, bool z) {
    if (auto s = live()) {
        s->axis[0] = x;
        s->axis[1] = y;
        s->axis[2] = z;
    }
    return *this;
}

// Replaces an earlier target and message. The function overload has a field of its own, so one
// tween can have both; an empty message counts as none.
TweenHandle& TweenHandle::onComplete(GameObject& target, std::string message) {
    if (auto s = live()) {
        s->completeTarget.reset(&target);
        s->completeMessage = std::move(message);
    }
    return *this;
}

TweenHandle& TweenHandle::onComplete(GameObject* target, std::string message) {
    if (target)
        return onComplete(*target, std::move(message));
    // A missing target leaves a message set earlier in place.
    if (live())
        Log::warning("Tween: no object to send \"" + message + "\" to on completion");
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> call) {
    if (auto s = live())
        s->completeCall = std::move(call);
    return *this;
}

// The flag is tested as afterUpdate reaches each state, so cancelling from a completion handler
// also stops tweens later in the same pass.
void TweenHandle::cancel() {
    if (auto s = live())
        s->finished = true;
}

bool TweenHandle::active() const {
    return live() != nullptr;
}

bool TweenHandle::started() const {
    auto s = live();
    return s && s->started;
}

// ---- Tweens

Tweens::Tweens(Engine& engine) : engine_(&engine) {}

Tweens::~Tweens() = default;

Tweens& Tweens::of(Engine& engine) {
    if (Tweens* t = engine.service<Tweens>())
        return *t;
    return *engine.addService(std::make_shared<Tweens>(engine));
}

TweenHandle Tweens::make(GameObject* object, TweenKind kind, const glm::vec3& value, bool relative, float duration,
                         const char* what) {
    // The empty handle ignores every option, so callers can chain onto the result without testing
    // it.
    if (!object) {
        Log::warning(std::string("Tween: no object to ") + what);
        return {};
    }
    auto s = std::make_shared<TweenState>();
    s->kind = kind;
    s->object.reset(object);
    s->value = value;
    s->relative = relative;
    s->duration = sanitized(duration);
    s->madeInFrame = engine_->time().frameCount();
    s->order = nextOrder_++;
    tweens_.push_back(s);
    return TweenHandle(s);
}

TweenHandle Tweens::moveTo(GameObject& object, const glm::vec3& target, float duration) {
    return make(&object, TweenKind::Move, target, false, duration, "move");
}
TweenHandle Tweens::moveBy(GameObject& object, const glm::vec3& delta, float duration) {
    return make(&object, TweenKind::Move, delta, true, duration, "move");
}
TweenHandle Tweens::scaleTo(GameObject& object, const glm::vec3& scale, float duration) {
    return make(&object, TweenKind::Scale, scale, false, duration, "scale");
}
// The seconds become the duration, not the handle's delay option, so the two add up: delay(obj, 2)
// followed by .delay(1) completes after about 3 seconds.
TweenHandle Tweens::delay(GameObject& object, float seconds) {
    return make(&object, TweenKind::Delay, glm::vec3(0.0f), false, seconds, "delay");
}
TweenHandle Tweens::moveTo(GameObject* object, const glm::vec3& target, float duration) {
    return make(object, TweenKind::Move, target, false, duration, "move");
}
TweenHandle Tweens::moveBy(GameObject* object, const glm::vec3& delta, float duration) {
    return make(object, TweenKind::Move, delta, true, duration, "move");
}
TweenHandle Tweens::scaleTo(GameObject* object, const glm::vec3& scale, float duration) {
    return make(object, TweenKind::Scale, scale, false, duration, "scale");
}
TweenHandle Tweens::delay(GameObject* object, float seconds) {
    return make(object, TweenKind::Delay, glm::vec3(0.0f), false, seconds, "delay");
}

void Tweens::cancel(const GameObject& object) {
    for (auto& s : tweens_)
        if (s->object.get() == &object)
            s->finished = true;
}

// Timers and tweens of other kinds on the object go on and still make their completion calls.
void Tweens::cancel(const GameObject& object, TweenKind kind) {
    for (auto& s : tweens_)
        if (s->kind == kind && s->object.get() == &object)
            s->finished = true;
}

bool Tweens::isTweening(const GameObject& object) const {
    // Ended states stay listed until the next clean-up, hence the test of `finished`.
    for (const auto& s : tweens_)
        if (!s->finished && s->object.get() == &object)
            return true;
    return false;
}

// Runs once per tween, in the frame its delay runs out.
void Tweens::begin(TweenState& s, GameObject& object) {
    s.started = true;
    // Delays skip the takeover below, so several timers can run on one object.
    if (s.kind == TweenKind::Delay) {
        s.runTime = s.duration;
        return;
    }
    // The newest word wins: older tweens of this kind on the object end here, waiting or not.
    for (auto& other : tweens_)
        if (other.get() != &s && other->kind == s.kind && other->order < s.order && !other->finished &&
            other->object.get() == &object)
            other->finished = true;

    // Reading the value now lets the tween continue from wherever an older one left the object. An
    // offset counts from here too: x = 2 with a relative 3 ends at 5.
    s.from = current(s, object.transform());
    s.to = s.relative ? s.from + s.value : s.value;
    s.runTime = s.duration;
    if (s.speed > 0.0f) {
        // Only enabled axes count as distance. Being 3 off in x and 4 in y is 5 units, or 2.5 s at
        // speed 2; with y disabled it is 3 units and 1.5 s.
        glm::vec3 d(0.0f);
        for (int i = 0; i < 3; ++i)
            if (s.axis[i])
                d[i] = s.to[i] - s.from[i];
        s.runTime = double(glm::length(d)) / double(s.speed);
    }
}

// Marked finished before the handlers run, so they see the tween as inactive and cancelling it
// again does nothing.
void Tweens::finish(TweenState& s) {
    s.finished = true;
    if (!s.completeMessage.empty()) {
        if (GameObject* target = s.completeTarget.get())
            target->sendMessage(s.completeMessage);
        else
            Log::debug("Tween: the object to receive \"" + s.completeMessage + "\" is gone");
    }
    if (s.completeCall)
        s.completeCall();
}

void Tweens::afterUpdate() {
    const Clock& clock = engine_->time();
    const long long frame = clock.frameCount();
    // Completion handlers may make new tweens (appended, and not advanced until next frame) or cancel
    // others, so walk by index and hold each state while it runs.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<TweenState> s = tweens_[i];
        if (s->finished || s->madeInFrame >= frame)
            continue;
        GameObject* object = s->object.get();
        if (!object) {
            s->finished = true; // destroyed under it: nothing to move, nobody to tell
            continue;
        }
        // The chosen clock drives both the delay and the run.
        double dt = s->realTime ? clock.unscaledDeltaTime() : clock.deltaTime();
        if (!s->started) {
            s->waited += dt;
            if (s->waited + kEndSlack < double(s->delay))
                continue;
            // With a delay of 0.05 s and frames of 0.02 s, the third frame reaches 0.06 and passes
            // about 0.01 on to the run. The max covers a wait that ended within the slack, where
            // the difference is slightly negative.
            dt = std::max(0.0, s->waited - double(s->delay)); // what is left of this frame runs the tween
            begin(*s, *object);
        }
        s->elapsed += dt;
        // A run time of 0 is done at once, so the division below never sees a zero divisor.
        bool done = s->elapsed + kEndSlack >= s->runTime;
        if (s->kind != TweenKind::Delay) {
            float p = done ? 1.0f : float(s->elapsed / s->runTime);
            float k = tw::ease(s->ease, p);
            // The last step writes the target itself, free of interpolation rounding.
            apply(*s, object->transform(), done ? s->to : s->from + (s->to - s->from) * k);
        }
        // Comes after apply, so completion handlers find the object at its final value.
        if (done)
            finish(*s);
    }
    // remove_if keeps the survivors in creation order.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return s->finished; }),
                  tweens_.end());
}

} // namespace tw
