// A camera's little viewport (a radar, a rear view) held at its corner with its pixel shape on any screen.
#include "platform/render/gui/ViewportAnchor.h"

#include <gtest/gtest.h>

#include "../RenderTestSupport.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"

namespace tw::test {
namespace {

class ViewportAnchorTest : public RenderFixture {
protected:
    // A camera whose viewport, authored for 1280x720, is `rect`, anchored at `anchor`.
    Camera& anchored(TextAnchor anchor, glm::vec4 rect) {
        GameObject* o = scene().createObject("Pip");
        Camera* cam = o->addComponent<Camera>();
        cam->rect = rect;
        o->addComponent<ViewportAnchor>()->anchor = anchor;
        return *cam;
    }
    void resize(int w, int h) {
        engine().screen().width = w;
        engine().screen().height = h;
    }
};

// Pixel rectangles (x, y, w, h; origin bottom-left): as authored at 16:9; at 4:3 and 16:10 shrunk, with
// their distance from the corner, by the ratio of the aspects (0.75, 0.9); at 21:9 the size and distance of
// 16:9. A live resize re-places them from what was authored, not from the last placement.
TEST_F(ViewportAnchorTest, KeepsItsCornerAndItsPixelShapeOnEveryShape) {
    struct Case {
        int w, h;
        glm::vec4 lowerRight, upperLeft;
    };
    resize(1280, 720);
    Camera& radar = anchored(TextAnchor::LowerRight, {0.8f, 0.03f, 0.18f, 0.32f});
    Camera& mirror = anchored(TextAnchor::UpperLeft, {0.05f, 0.6f, 0.25f, 0.3f});
    for (const Case& c : {Case{1280, 720, {1024, 21.6f, 230.4f, 230.4f}, {64, 432, 320, 216}},
                          Case{1024, 768, {819.2f, 17.28f, 184.32f, 184.32f}, {51.2f, 537.6f, 256, 172.8f}},
                          Case{1280, 800, {1024, 21.6f, 230.4f, 230.4f}, {64, 512, 320, 216}},
                          Case{1680, 720, {1424, 21.6f, 230.4f, 230.4f}, {64, 432, 320, 216}},
                          Case{1280, 720, {1024, 21.6f, 230.4f, 230.4f}, {64, 432, 320, 216}}}) {
        resize(c.w, c.h);
        frame();
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(radar.pixelRect()[i], c.lowerRight[i], 0.05f) << c.w << "x" << c.h << " lower right " << i;
            EXPECT_NEAR(mirror.pixelRect()[i], c.upperLeft[i], 0.05f) << c.w << "x" << c.h << " upper left " << i;
        }
    }
}

} // namespace
} // namespace tw::test
