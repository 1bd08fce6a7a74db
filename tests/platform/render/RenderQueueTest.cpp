#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/render/Light.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/sprites/SpriteRenderer.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"

namespace tw::test {
namespace {

// A camera at the origin looking along +z (60 degrees of view) on an 800 x 600 screen.
class RenderQueueTest : public RenderFixture {
protected:
    RenderQueueTest() {
        GameObject* c = scene().createObject("Camera");
        camera = c->addComponent<Camera>();
        camera->farClipPlane = 500;
    }
    MeshRenderer* box(const char* name, glm::vec3 at, const char* mesh = "box", const char* material = "") {
        GameObject* o = scene().createObject(name);
        o->transform().setPosition(at);
        auto* r = o->addComponent<MeshRenderer>();
        r->mesh.name = mesh;
        r->material.name = material;
        return r;
    }
    CameraView view() { return RenderQueue::build(*camera, render(), RenderQueue::lighting(render())); }
    Camera* camera = nullptr;
};

TEST_F(RenderQueueTest, CullsWhatTheCameraCannotSeeAndSkipsMaskedLayers) {
    struct Case {
        glm::vec3 at;
        int layer;
        bool drawn;
        bool counted; // masked layers are not even considered
    };
    const Case cases[] = {
        {{0, 0, 10}, 0, true, true},     // straight ahead
        {{0, 0, -10}, 0, false, true},   // behind
        {{100, 0, 10}, 0, false, true},  // far off to the side
        {{0, 0, 600}, 0, false, true},   // beyond the far plane
        {{6, 0, 10}, 0, true, true},     // near the edge of the view: part of it shows
        {{0, 0, 10}, 8, false, false},   // on a layer the camera does not draw
    };
    camera->cullingMask = ~(1 << 8);
    for (const Case& c : cases) {
        GameObject* o = &box("probe", c.at)->gameObject();
        o->setLayer(c.layer);
        CameraView v = view();
        EXPECT_EQ(v.visible, c.drawn ? 1 : 0) << c.at.x << " " << c.at.z;
        EXPECT_EQ(v.culled, c.counted && !c.drawn ? 1 : 0) << c.at.x << " " << c.at.z;
        scene().destroyImmediate(o);
    }
}

TEST_F(RenderQueueTest, SolidPropsOfOneMeshAndMaterialShareAnInstancedBatch) {
    for (int i = 0; i < 3; ++i)
        box("crate", {float(i) * 2 - 2, 0, 12})->color = Color(0.1f * float(i), 0.5f, 0.5f);
    box("ball", {0, 2, 12}, "sphere");
    box("hull", {0, -2, 12}, "box", "unlit");
    // A mirrored copy winds its triangles the other way round: a batch of its own.
    box("mirrored", {3, 2, 12})->transform().setLocalScale({-1, 1, 1});
    CameraView v = view();
    ASSERT_EQ(v.opaque.size(), 4u);
    size_t boxes = 0, mirrored = 0;
    for (const MeshBatch& b : v.opaque)
        if (b.mesh->name == "box" && b.material->name == "default")
            (b.mirrored ? mirrored : boxes) = b.instances.size();
    EXPECT_EQ(boxes, 3u);
    EXPECT_EQ(mirrored, 1u);
    EXPECT_EQ(v.triangles, 4 * 12 + render().meshes().find("sphere")->triangleCount() + 12);
}

TEST_F(RenderQueueTest, BlendedDrawsGoBySortingOrderThenBackToFront) {
    box("nearGlass", {0, 0, 5}, "box", "glass");
    box("farGlass", {0, 0, 40}, "box", "glass");
    GameObject* s = scene().createObject("Label");
    s->transform().setPosition({0, 0, 80});
    auto* sprite = s->addComponent<SpriteRenderer>();
    sprite->sprite.name = "white";
    sprite->pixelsPerUnit = 0.1f; // 10 units across, so it shows at 80
    sprite->sortingOrder = 1;     // drawn after every order-0 draw, however far
    CameraView v = view();
    ASSERT_EQ(v.transparent.size(), 3u);
    EXPECT_GT(v.transparent[0].distance, v.transparent[1].distance);
    EXPECT_NE(v.transparent[0].mesh, nullptr);
    EXPECT_EQ(v.transparent[2].sortingOrder, 1);
    EXPECT_EQ(v.transparent[2].quadCount, 1);
    EXPECT_TRUE(v.opaque.empty());
}

TEST_F(RenderQueueTest, CamerasComeInDepthOrderWithTheirViewportsAndFieldOfView) {
    GameObject* hud = scene().createObject("HUD");
    auto* h = hud->addComponent<Camera>();
    h->depth = 5;
    h->orthographic = true;
    h->clearFlags = CameraClear::Depth;
    h->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    camera->depth = -1;
    box("crate", {0, 0, 10});
    std::vector<CameraView> views = RenderQueue::buildAll(render());
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].camera, camera);
    EXPECT_EQ(views[1].viewport, glm::ivec4(400, 0, 400, 600));
    EXPECT_EQ(views[1].clear, CameraClear::Depth);

    // Zooming in (a narrower field of view) at run time pushes a side object out of view.
    box("side", {4.5f, 0, 10});
    EXPECT_EQ(view().visible, 2);
    camera->fieldOfView = 20;
    EXPECT_EQ(view().visible, 1);
}

TEST_F(RenderQueueTest, NearestPointLightsLightTheView) {
    for (int i = 0; i < 12; ++i) {
        GameObject* o = scene().createObject("Lamp");
        o->transform().setPosition({0, 0, 5.0f + 10.0f * float(i)});
        auto* l = o->addComponent<Light>();
        l->range = 3;
        l->intensity = i == 0 ? 0.0f : 2.0f; // a dark light gives nothing
    }
    GameObject* sun = scene().createObject("Sun");
    sun->transform().setEulerAngles({90, 0, 0});
    sun->addComponent<Light>()->lightType = LightType::Directional;
    SceneLighting l = RenderQueue::lighting(render());
    EXPECT_EQ(l.points.size(), 11u);
    EXPECT_NEAR(l.sunDirection.y, -1.0f, 1e-5f);
    CameraView v = view();
    ASSERT_EQ(int(v.points.size()), RenderQueue::kMaxPointLights);
    EXPECT_FLOAT_EQ(v.points.front().position.z, 15.0f);
    EXPECT_FLOAT_EQ(v.points.back().position.z, 85.0f);
}

TEST_F(RenderQueueTest, TextMeshesRedoTheirLayoutWhenTheTextChanges) {
    GameObject* o = scene().createObject("Counter");
    o->transform().setPosition({0, 0, 10});
    auto* t = o->addComponent<TextMesh>();
    t->anchor = TextAnchor::MiddleCenter;
    t->text = "3/7";
    EXPECT_EQ(view().quads.size(), 3u * 4);
    t->text = "10/17";
    CameraView v = view();
    EXPECT_EQ(v.quads.size(), 5u * 4);
    // Centred on the object: the glyphs straddle x = 0.
    float lo = 1e9f, hi = -1e9f;
    for (const QuadVertex& q : v.quads) {
        lo = std::min(lo, q.position.x);
        hi = std::max(hi, q.position.x);
    }
    EXPECT_NEAR(lo, -hi, 0.05f);
}

} // namespace
} // namespace tw::test
