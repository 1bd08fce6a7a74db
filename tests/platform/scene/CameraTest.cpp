/*
 * Checks that a Camera's pixel-to-ray and world-to-pixel conversions undo each other in both
 * projections, and that they follow the screen size.
 */
#include <gtest/gtest.h>

#include "platform/core/MathUtil.h"
#include "platform/scene/Camera.h"
#include "support/EngineFixture.h"

namespace tw::test {
namespace {

class CameraTest : public EngineFixture {
protected:
    // The camera is moved off the origin and turned about two axes, so a conversion that ignored
    // its pose would not pass.
    Camera* makeCamera(bool ortho) {
        GameObject* o = scene().createObject(ortho ? "HUDCamera" : "Main");
        o->transform().setPosition({1, 2, -5});
        o->transform().setEulerAngles({10, 20, 0});
        auto* c = o->addComponent<Camera>();
        c->orthographic = ortho;
        c->orthographicSize = 3.6f;
        return c;
    }
};

TEST_F(CameraTest, ScreenRayRoundTrip) {
    for (bool ortho : {false, true}) {
        Camera* cam = makeCamera(ortho);
        for (glm::vec2 px : {glm::vec2(640, 360), glm::vec2(0, 0), glm::vec2(1280, 720), glm::vec2(100, 600)}) {
            Ray r = cam->screenPointToRay(px);
            glm::vec3 world = r.at(7.0f);
            glm::vec3 back = cam->worldToScreenPoint(world);
            EXPECT_NEAR(back.x, px.x, 1e-2f) << (ortho ? "ortho" : "persp");
            EXPECT_NEAR(back.y, px.y, 1e-2f);
            EXPECT_GT(back.z, 0.0f) << "in front of the camera";
        }
        // Removal is deferred, so a step is run to clear this camera away before the next
        // projection adds its own.
        scene().destroy(&cam->gameObject());
        step();
    }
}

TEST_F(CameraTest, ScreenCentreLooksForwardAndSizeChangesApply) {
    Camera* cam = makeCamera(false);
    Ray r = cam->screenPointToRay({640, 360});
    EXPECT_TRUE(nearlyEqual(r.direction, cam->transform().forward()));
    // No frame runs between the resize and the next ray, so the camera has to pick up the new size
    // at once.
    engine().screen().width = 800;
    engine().screen().height = 600;
    r = cam->screenPointToRay({400, 300});
    EXPECT_TRUE(nearlyEqual(r.direction, cam->transform().forward()));
    EXPECT_NEAR(cam->aspect(), 800.0f / 600.0f, 1e-6f);
}

} // namespace
} // namespace tw::test
