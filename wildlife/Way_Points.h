#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "vehicles/PathWay.h"

/// The world's path follower: steers its object node by node along a PathWay at a constant speed with
/// smoothed turning, and keeps an animal's gait clip playing, chosen by the object's name. Other
/// components stop and resume it by disabling and enabling it.
///
/// Rates are per frame of scaled time: the turn factor (turnSpeed x frame time) and the forward step
/// (speed x frame time) are each clamped to [0, 1], so the follower never moves more than 1 unit a frame.
class Way_Points : public tw::Behaviour {
public:
    tw::ObjectRef objectToMoveTowards; // the node currently steered to
    tw::Ref<PathWay> path;             // the way-points and whether they loop
    float speed = 0.0f;                // forward speed, units per second (at most 1 unit per frame)
    float turnSpeed = 0.0f;            // turning rate, interpolation factor per second
    int currentNodeIndex = 0;          // index in path.nodes of the node being approached
    tw::ObjectRef currentNodeTrasform; // the node at currentNodeIndex when last set
    bool follow = true;                // moves only while true
    bool isCustomStart = false;        // startAtNode() begins at the node named like objectToMoveTowards

    static constexpr float kNodeReachedDistance = 2.0f; // units; closer than this counts as reached

    void update() override;

    /// Prepares the follower and leaves it waiting: follow = false; with isCustomStart, continues with
    /// setCustomStartNode(objectToMoveTowards); otherwise currentNodeTrasform = path.nodes[currentNodeIndex].
    /// The engine does not call this at creation (the follower runs without it); scenes and other
    /// components send it by the message name "start".
    void startAtNode();
    /// Continues at the first node named like `customStartNode` (when there is one) and follows.
    void setCustomStartNode(tw::GameObject* customStartNode);
    /// Switches to another path at its first node and waits until something sets `follow` again.
    void setNewPath(PathWay* path_);
    /// Moves on to the next node when the current one is less than 2 units away; on a circular path, turns
    /// for the first node once the last one is the current one.
    void checkAndChangeNextNode();

    /// The gait clip played for an object of this name, or empty for none.
    static const char* gaitClip(const std::string& objectName);

private:
    void warnOnce(const std::string& what);
    bool warned_ = false;
};
