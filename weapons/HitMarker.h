#pragma once
// The mark and sound that tell the player a shot struck: on the HUD object "HitMarker", a child "Body"
// (any hit on a soldier or a helicopter) or "Head" (a head shot) shows for a moment, and the marker's
// audio source plays the matching clip. The moment is counted in real time, so the slow-motion kill
// view and a halted game do not hold the mark on screen.
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class Scene;
class TypeRegistry;
}

class HitMarker : public tw::Behaviour {
public:
    enum class Kind { Body, Head };

    tw::ObjectRef Body;          // the mark of a plain hit
    tw::ObjectRef Head;          // the mark of a head shot
    std::string BodyClip;        // sound of a plain hit
    std::string HeadClip;        // sound of a head shot
    float ShowSeconds = 0.35f;   // how long a mark stays, real time

    void awake() override;
    void update() override;

    /// Shows the mark of `kind` and plays its sound; a later hit restarts the moment (a head shot's mark
    /// is not replaced by a plain hit's within it).
    void show(Kind kind);
    /// The same on the scene's "HitMarker"; nothing but a debug line when the scene has none.
    static void report(tw::Scene& scene, Kind kind);

    float secondsLeft() const { return left_; }
    void setSecondsLeftIgnored(float) {}

    static void registerType(tw::TypeRegistry& registry);

private:
    float left_ = 0.0f;
    Kind shown_ = Kind::Body;
};
