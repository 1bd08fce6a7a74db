#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

/// The storm's flashes. One beat 1 s after creation and every 15 s after (game time): "Play_Lightning_Sound"
/// to the scene object "Lightning" and a flicker of `EffectLight`: on, off, on, off, on, off, each state
/// held a random 0.05 s up to 0.1, 0.15, 0.2, 0.15 and 0.1 s in turn (at most 0.7 s in all).
class LightningScript : public tw::Behaviour {
public:
    tw::ObjectRef EffectLight; // the flash light's object, switched on and off

    static constexpr float kFirstBeat = 1.0f;  // seconds after creation
    static constexpr float kPeriod = 15.0f;    // seconds between beats
    static constexpr float kShortestHold = 0.05f;
    /// The upper bound of each hold of the flicker, in order (on, off, on, off, on).
    static constexpr float kHolds[5] = {0.1f, 0.15f, 0.2f, 0.15f, 0.1f};

    void start() override;
    /// One storm beat: the thunder message and the flicker.
    void RepeatingFunction();
    tw::Routine Lightning();

    static void registerType(tw::TypeRegistry& registry);

private:
    void setLight(bool on);
    bool LightningStatus = false;
};
