#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

/// Sends a herd of deer, each to its own point, once at start: deer i runs to movePos[i] in a straight,
/// linear tween. The run takes 0.5 s per unit of distance from the herd controller (not from the deer) to
/// the point.
class DeerMovementScript : public tw::Behaviour {
public:
    std::vector<tw::ObjectRef> deers;     // the deer roots; each one's first child carries its animation
    std::vector<glm::vec3> movePos;       // deer i runs to movePos[i]
    std::vector<tw::ObjectRef> fleePoint; // unused by any behaviour
    bool doAlert = false;

    static constexpr float kSecondsPerUnit = 0.5f; // run duration per unit of controller-to-point distance

    void start() override;

    /// Waits `delay` seconds of game time (a frame for 0), then stops each deer's animation and starts
    /// its run.
    tw::Routine startMoving(float delay);
    void startDeerRunning();
    void gameOver();
};
