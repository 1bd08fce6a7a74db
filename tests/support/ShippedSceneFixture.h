#pragma once
// A fixture for the game's scenes as shipped in content/scenes: every game type registered, the build
// list read, and the frame budget every view of a shipped scene keeps.
#include <cstddef>
#include <string>

#include "support/HudFixture.h"

namespace tw::test {

class ShippedSceneFixture : public HudFixture {
protected:
    static constexpr long long kTriangleBudget = 35000;
    static constexpr size_t kDrawBudget = 300;

    ShippedSceneFixture() : HudFixture(/*loadSounds=*/true) {}
    void SetUp() override;

    /// Loads a scene of the build list and runs two frames; fails the test when it does not load.
    void loadShipped(const std::string& scene);

    struct FrameCost {
        long long triangles = 0;
        size_t draws = 0;
    };
    /// What the frame would submit over every camera, the GUI aside.
    FrameCost frameCost();
    /// The frame as it stands keeps the budget; the figures go to the test report under `view`.
    void expectWithinBudget(const std::string& view);
};

} // namespace tw::test
