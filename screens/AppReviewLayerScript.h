#pragma once
// The review layer shown after every third win: rate the app, send feedback, or close; each hands over to
// the level-complete layer. Only rating marks the player as having reviewed (for the rest of the run).
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
class Camera;
} // namespace tw

class AppReviewLayerScript : public tw::Behaviour {
public:
    tw::Ref<tw::Camera> HUDCamera;
    tw::ObjectRef AppReviewLayer;
    tw::ObjectRef LevelaccomplishedLayer;

    void update() override;
    static void registerType(tw::TypeRegistry& registry);

private:
    void handOver();
};
