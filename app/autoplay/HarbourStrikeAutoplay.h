#pragma once
#include <map>
#include <memory>

#include "app/autoplay/LauncherAutoplay.h"
#include "platform/scene/Ref.h"

namespace tw {

/// --autoplay in "Harbour strike": first it pushes the stick ahead and a little to the right for a few
/// seconds, taking the boat toward the convoy. Then, from the front missile view, it takes the ships and
/// helicopters one by one (a hunting helicopter only while it hovers), the nearest first, turns the view onto the one it chose (a little ahead of it, where it will be
/// when the view has settled), and rests a finger on the fire control while the centre of the view holds
/// on it, so the missile locks on. A target with a missile on its way is left alone for a while; one that
/// is still there afterwards is taken again.
class HarbourStrikeAutoplay : public LauncherAutoplay {
public:
    explicit HarbourStrikeAutoplay(Engine& engine);

protected:
    bool prepare() override;
    void fight() override;

private:
    GameObject* choose();
    /// Whether a missile can be sent at `target` now (a helicopter only while it hovers, not too high).
    bool withinShot(const GameObject& target) const;

    int helmFrames_ = 0;
    int waitedFrames_ = 0;
    glm::vec2 stickRest_{0.0f}; // the knob at rest, on screen
    ObjectRef target_;
    ObjectRef lastMissile_;
    std::map<const GameObject*, double> engagedUntil_; // real time until which a target is left to its missile
};

void registerHarbourStrikeAutoplay();

} // namespace tw
