#pragma once
// Binds an on-screen button to an operation: a press whose ray (through `cam`) hits this object's collider
// sends `message` by name to `target`. Scenes use it for the controls that call public operations (the
// terms panel's Yes and No, the exit dialog, the panels' decline buttons ...). Without `cam` it uses the
// camera tagged "HUDCamera", then the main camera. Without `target` the message goes to the nearest object
// from the button upwards (itself, then its ancestors) that has a receiver, so a prefab's button reaches
// the screen component it hangs under.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
class Camera;
} // namespace tw

class ButtonMessage : public tw::Behaviour {
public:
    tw::Ref<tw::Camera> cam;
    tw::ObjectRef target;
    std::string message;

    void update() override;
    static void registerType(tw::TypeRegistry& registry);

private:
    tw::Camera* camera() const;
};
