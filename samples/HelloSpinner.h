#pragma once
// The smallest useful component: it turns its object and, every `reportEvery` seconds of game time,
// writes where it is to the log. Start here when you write your first component:
//   1. derive from tw::Behaviour and override the call-backs you need (update here);
//   2. keep editor fields public, with their default values in the class;
//   3. register the type with its fields and messages (HelloSpinner.cpp), so scene files can use it.
#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
}

namespace samples {

class HelloSpinner : public tw::Behaviour {
public:
    float degreesPerSecond = 90.0f; // turn about +y; positive turns forward toward +x
    float reportEvery = 1.0f;       // seconds of scaled game time between log lines

    void start() override;
    void update() override;

    /// A message handler: other components can send "Reverse" to this object by name.
    void Reverse();

private:
    tw::Routine report(); // a stepped routine: waits in game time between reports
};

void registerSamples(tw::TypeRegistry& registry);

} // namespace samples
