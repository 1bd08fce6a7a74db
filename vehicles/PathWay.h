#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

/// An ordered list of way-points for the path follower (Way_Points): the markers are the active objects
/// below this one, depth first in hierarchy order. The list is taken once, when the path wakes; a marker
/// moved later keeps its place in the list and the follower steers to where it now is.
class PathWay : public tw::Component {
public:
    std::vector<tw::ObjectRef> nodes; // the way-points in order (filled when the path wakes)
    bool isCircular = false;          // the follower returns to the first way-point after the last

    void awake() override;
};
