#pragma once
// The loading screen: pulses its three child blocks in turn (each grows to 1.4 for half a second and
// shrinks back over one second, a new block every 0.5 s) and opens "MainMenu" after 5 s of game time.
#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
}

class LoadingScript : public tw::Behaviour {
public:
    void start() override;
    /// One pulse of block `blockNum`, then the next block half a second later.
    tw::Routine animateLoadingBlocks();
    /// After 5 s: "MainMenu".
    tw::Routine replaceScene();

    int currentBlock() const { return blockNum; }
    void setBlockIgnored(int) {}

    static void registerType(tw::TypeRegistry& registry);

private:
    int blockNum = 0;
};
