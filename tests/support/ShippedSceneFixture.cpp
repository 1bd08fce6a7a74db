/*
 * Prepares the engine for the game's real scenes and measures what a frame of them costs. SetUp()
 * registers the types and reads the build list, so a derived SetUp() has to call it before
 * loadShipped().
 */
#include "support/ShippedSceneFixture.h"

#include <gtest/gtest.h>

#include "enemies/RegisterEnemies.h"
#include "platform/anim/Animation.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderService.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "vehicles/RegisterVehicles.h"
#include "weapons/RegisterWeapons.h"
#include "wildlife/RegisterWildlife.h"

namespace tw::test {

void ShippedSceneFixture::SetUp() {
    TypeRegistry& r = engine().registry();
    registerRenderAnimation(r);
    registerVehicles(r);
    registerWildlife(r);
    registerEnemies(r);
    registerWeapons(r);
    engine().scenes().loadBuildList(contentPath("scenes/build.json"));
}

void ShippedSceneFixture::loadShipped(const std::string& scene) {
    ASSERT_TRUE(engine().scenes().loadSceneNow(scene)) << engine().scenes().lastError();
    step(2);
}

ShippedSceneFixture::FrameCost ShippedSceneFixture::frameCost() {
    FrameCost cost;
    // The queues are built afresh from the scene as it stands, and each opaque or transparent item
    // counts as one draw.
    for (const CameraView& v : RenderQueue::buildAll(RenderService::of(engine()))) {
        cost.triangles += v.triangles;
        cost.draws += v.opaque.size() + v.transparent.size();
    }
    return cost;
}

void ShippedSceneFixture::expectWithinBudget(const std::string& view) {
    const FrameCost cost = frameCost();
    // These checks are not fatal, so the figures are recorded even when a view is over budget. A
    // view exactly at the limit passes.
    EXPECT_LE(cost.triangles, kTriangleBudget) << view;
    EXPECT_LE(cost.draws, kDrawBudget) << view;
    RecordProperty(view + "_triangles", int(cost.triangles));
    RecordProperty(view + "_draws", int(cost.draws));
}

} // namespace tw::test
