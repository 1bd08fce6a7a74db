#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/fwd.h"
#include "platform/scene/EngineService.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Easing.h"

namespace tw {

/// What a tween changes. At most one move and one scale tween run on an object at a time.
enum class TweenKind { Move, Scale, Delay };

namespace detail {
struct TweenState;
}

/// One tween, for setting it up right after it was made (builder style) and for asking about it later.
/// Every call is safe on a tween that has ended or was taken over; it then does nothing. Options take
/// effect when the tween starts (after its delay), so set them in the same frame it was made.
class TweenHandle {
public:
    TweenHandle() = default;

    /// The easing curve (linear by default).
    TweenHandle& ease(Ease curve);
    /// The curve by its name ("easeOutElastic"); an unknown name logs a line and keeps the current curve.
    TweenHandle& ease(std::string_view name);
    /// Seconds to wait before starting, on the tween's clock.
    TweenHandle& delay(float seconds);
    /// Units per second (distance for a move, scale units for a scale); when set, the length of the run
    /// is distance / speed and the duration given at creation is not used. Ignored for delays.
    TweenHandle& speed(float unitsPerSecond);
    /// Counts real (unscaled) time, so it runs while the time scale is 0. Scaled game time by default.
    TweenHandle& realTime(bool on = true);
    /// Moves in the parent's space (local position) or in world space (the default). Moves only.
    TweenHandle& space(Space s);
    /// Animates only these components; the others are left to whoever else sets them.
    TweenHandle& axes(bool x, bool y, bool z);
    /// When the tween completes (not when it is cancelled or taken over), sends this message by name to
    /// `target`. A target gone by then gets nothing (and a debug line).
    TweenHandle& onComplete(GameObject& target, std::string message);
    TweenHandle& onComplete(GameObject* target, std::string message);
    /// Also calls this when the tween completes, after the message.
    TweenHandle& onComplete(std::function<void()> call);

    /// Ends it where it is, with no completion call.
    void cancel();
    /// Waiting for its delay or running.
    bool active() const;
    /// Past its delay: it has taken its start value and is changing the object.
    bool started() const;

private:
    friend class Tweens;
    explicit TweenHandle(std::shared_ptr<detail::TweenState> s) : state_(std::move(s)) {}
    std::shared_ptr<detail::TweenState> live() const;
    std::weak_ptr<detail::TweenState> state_;
};

/// Moves, scales and delays scene objects over time along easing curves. An engine service: it advances
/// every tween once per frame after `update` and the routines (afterUpdate), on scaled game time unless
/// a tween asks for real time.
///
/// Tweens advance from the frame after the one they were made in, and take their start value (where the
/// object is) when their delay is over. A move or scale tween that starts ends every older tween of its
/// kind on the same object, running or still waiting, so the most recently made one always has the last
/// word. A tween whose object is destroyed just ends.
///
///     Tweens::of(engine).moveBy(obj, {0, 6, 0}, 1.0f).ease(Ease::easeInOutExpo).delay(2.0f)
///         .onComplete(obj, "InitializeGameValues");
class Tweens : public EngineService {
public:
    ServiceOrder order() const override { return ServiceOrder::Tweens; }
    explicit Tweens(Engine& engine);
    ~Tweens() override;

    /// The engine's tween service, added on first use. Add it while setting up the engine (calling this
    /// once is enough): adding a service from inside another service's hook is not safe.
    static Tweens& of(Engine& engine);

    /// To this position (world space unless the handle says otherwise) over `duration` seconds.
    TweenHandle moveTo(GameObject& object, const glm::vec3& target, float duration);
    /// By this offset from wherever the object is when the tween starts.
    TweenHandle moveBy(GameObject& object, const glm::vec3& delta, float duration);
    /// To this local scale.
    TweenHandle scaleTo(GameObject& object, const glm::vec3& scale, float duration);
    /// A timer on the object that only completes (for onComplete) after `seconds`.
    TweenHandle delay(GameObject& object, float seconds);

    // The same for an object that may be missing: nothing happens but a log line, and the handle is inert.
    TweenHandle moveTo(GameObject* object, const glm::vec3& target, float duration);
    TweenHandle moveBy(GameObject* object, const glm::vec3& delta, float duration);
    TweenHandle scaleTo(GameObject* object, const glm::vec3& scale, float duration);
    TweenHandle delay(GameObject* object, float seconds);

    /// Ends every tween on the object (of one kind, or all), with no completion calls.
    void cancel(const GameObject& object);
    void cancel(const GameObject& object, TweenKind kind);
    /// Any tween waiting or running on the object.
    bool isTweening(const GameObject& object) const;

    void afterUpdate() override;

private:
    TweenHandle make(GameObject* object, TweenKind kind, const glm::vec3& value, bool relative, float duration,
                     const char* what);
    void begin(detail::TweenState& s, GameObject& object);
    void finish(detail::TweenState& s);

    Engine* engine_;
    std::vector<std::shared_ptr<detail::TweenState>> tweens_; // in creation order
    unsigned long long nextOrder_ = 1;
};

} // namespace tw
