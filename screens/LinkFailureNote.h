#pragma once
// Tells the player on screen when a link did not open (no browser, no mail client, a refused address):
// when the device counts a new failure, `Note` shows "Could not open the page: REASON." for `Seconds`
// seconds of real time (the menus and a halted mission alike). Failures from before the scene opened are
// not shown again.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

class LinkFailureNote : public tw::Behaviour {
public:
    tw::ObjectRef Note; // carries a TextMesh; hidden until a failure
    float Seconds = 3.0f;

    void start() override;
    void update() override;

    bool showing() const { return left_ > 0.0; }
    void setShowingIgnored(bool) {}

    static void registerType(tw::TypeRegistry& registry);

private:
    int seen_ = -1;
    double left_ = 0.0;
};
