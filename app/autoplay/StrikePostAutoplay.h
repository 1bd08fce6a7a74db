#pragma once
#include <map>
#include <memory>

#include "app/autoplay/LauncherAutoplay.h"
#include "platform/scene/Ref.h"

namespace tw {

/// --autoplay in "Strike post": from the front launcher view it calls the strike as soon as the strike
/// button shows, and otherwise takes the vehicles, the oil tank and the ships one by one, the nearest
/// first. The launcher's missiles fly straight along the view, so it aims where the target will be when a
/// missile gets there (stepping the target along its path for the missile's flight time) and rests a
/// finger on the fire control while the view holds there, until the target is gone; one that takes too
/// long is set aside for a while.
class StrikePostAutoplay : public LauncherAutoplay {
public:
    explicit StrikePostAutoplay(Engine& engine);

protected:
    void fight() override;

private:
    GameObject* choose();

    ObjectRef target_;
    double targetSince_ = 0.0;
    std::map<const GameObject*, double> restUntil_;
};

void registerStrikePostAutoplay();

} // namespace tw
