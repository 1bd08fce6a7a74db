#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

/// Places the level's persons when it starts: `Persons[i]` at the position of child i of `personPoints`,
/// unrotated and active. In "Level5", "Level8", "Level9" and "Level10" the first two are turned about the
/// vertical axis to that level's headings. A person without a point is not placed (a log line says so).
class PersonAreaManager : public tw::Behaviour {
public:
    tw::ObjectRef personAreas;          // not used by the behaviour
    tw::ObjectRef personPoints;         // its children are the placement points
    std::vector<tw::ObjectRef> Persons; // person templates

    void start() override;

    /// The heading (degrees about y) of person `index` in the scene `sceneName`: 0 where none is given.
    static float heading(const std::string& sceneName, int index);

    const std::vector<tw::ObjectRef>& placed() const { return placed_; }

    static void registerType(tw::TypeRegistry& registry);

private:
    tw::ObjectRef spawnPoint; // the point used last
    std::vector<tw::ObjectRef> placed_;
};
