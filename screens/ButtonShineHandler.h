#pragma once
// The shine on the title: logoHandler() plays the animation "logoShine" on the object `waitingTime` (2 s)
// later. With `shineAtStart` the first shine is asked for at start, and with `repeat` each shine asks for
// the next, so the logo glints every few seconds.
#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
}

class ButtonShineHandler : public tw::Behaviour {
public:
    bool shineAtStart = false;
    bool repeat = false;

    void start() override;
    void logoHandler();
    void ShineHandler();

    static void registerType(tw::TypeRegistry& registry);

private:
    float waitingTime = 2.0f; // seconds
};
