#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/render/Light.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/SeaShallows.h"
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
    /// An orthographic HUD camera over the 3D one, drawing layer 8 only (which the 3D camera leaves out).
    Camera* hudCamera() {
        GameObject* hudObject = scene().createObject("HUDCamera");
        hudObject->transform().setPosition({0, 1000, 0});
        auto* hud = hudObject->addComponent<Camera>();
        hud->orthographic = true;
        hud->orthographicSize = 5;
        hud->depth = 1;
        hud->clearFlags = CameraClear::Depth;
        hud->cullingMask = 1 << 8;
        camera->cullingMask = ~(1 << 8);
        return hud;
    }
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
            (b.mirrored ? mirrored : boxes) = b.count;
    EXPECT_EQ(boxes, 3u);
    EXPECT_EQ(mirrored, 1u);
    EXPECT_EQ(v.triangles, 4 * 12 + render().meshes().find("sphere")->triangleCount() + 12);
}

// A round mesh far enough away that a coarser stand-in's facets cover under a pixel or two is drawn with
// the coarsest such stand-in; up close, or scaled up as large on screen, it keeps all its facets.
TEST_F(RenderQueueTest, RoundMeshesSmallOnScreenTakeTheirCoarserStandIns) {
    struct Case {
        const char* mesh;
        glm::vec3 at;
        float scale;
        int level; // 0: the mesh itself, then its stand-ins from finer to coarser
    };
    const Case cases[] = {
        {"sphere", {0, 0, 8}, 1, 0},       {"sphere", {0, 0, 150}, 1, 1},  {"sphere", {0, 0, 400}, 1, 3},
        {"sphere", {0, 0, 400}, 60, 0},    {"cylinder", {60, 0, 450}, 1, 2}, {"sphereLow", {0, 0, 300}, 1, 2},
        {"sphereLow", {0, 0, 30}, 1, 0},   {"box", {0, 0, 400}, 1, 0}, // no stand-in: always itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mesh) + " at " + std::to_string(c.at.z) + " x" + std::to_string(c.scale));
        MeshRenderer* r = box("prop", c.at, c.mesh);
        r->transform().setLocalScale(glm::vec3(c.scale));
        const CameraView v = view();
        ASSERT_EQ(v.opaque.size(), 1u);
        const Mesh* want = render().meshes().find(c.mesh);
        for (int i = 0; i < c.level; ++i) {
            ASSERT_NE(want->coarser, nullptr);
            EXPECT_LT(want->coarser->triangleCount(), want->triangleCount());
            want = want->coarser;
        }
        EXPECT_EQ(v.opaque[0].mesh, want);
        EXPECT_EQ(v.triangles, want->triangleCount());
        scene().destroyImmediate(&r->gameObject());
    }
}

// The sea's grid goes as the pieces the view sees, each with exactly the grid's own corners there: looking
// down on it every piece shows and together they hold every corner of the grid; looking along it from its
// middle the pieces behind the camera are left out.
TEST_F(RenderQueueTest, TheSeaDrawsThePiecesOfItsGridTheViewSees) {
    box("sea", {10, -5, 20}, "water", "water")->transform().setLocalScale({400, 1, 400});
    const Mesh* grid = render().meshes().find("water");
    ASSERT_NE(grid->tile, nullptr);
    auto corners = [&](const CameraView& v) {
        std::set<std::pair<int, int>> seen;
        for (const MeshBatch& b : v.opaque)
            for (size_t i = b.first; i < b.first + b.count; ++i)
                for (const MeshVertex& c : b.mesh->vertices) {
                    const glm::vec3 w = glm::vec3(v.instances[i].model * glm::vec4(c.position, 1.0f));
                    // Back to the grid's cells: whole numbers where the corner is the grid's own.
                    const float x = ((w.x - 10.0f) / 400.0f + 0.5f) * 48.0f, z = ((w.z - 20.0f) / 400.0f + 0.5f) * 48.0f;
                    EXPECT_NEAR(x, std::round(x), 1e-3f);
                    EXPECT_NEAR(z, std::round(z), 1e-3f);
                    EXPECT_NEAR(w.y, -5.0f, 1e-4f);
                    seen.insert({int(std::lround(x)), int(std::lround(z))});
                }
        return seen;
    };
    camera->transform().setPosition({10, 900, 20});
    camera->transform().setEulerAngles({90, 0, 0});
    camera->farClipPlane = 1000;
    CameraView above = view();
    ASSERT_EQ(above.opaque.size(), 1u);
    EXPECT_EQ(above.opaque[0].mesh, grid->tile);
    EXPECT_EQ(above.opaque[0].count, size_t(grid->tilesAcross * grid->tilesAcross));
    EXPECT_EQ(corners(above).size(), 49u * 49u);
    EXPECT_EQ(above.triangles, grid->triangleCount());

    camera->transform().setPosition({10, 2, 20});
    camera->transform().setEulerAngles({0, 0, 0});
    CameraView along = view();
    ASSERT_EQ(along.opaque.size(), 1u);
    // Ahead of the camera: the two pieces of the nearer row the view reaches, and the whole farther row.
    EXPECT_EQ(along.opaque[0].count, 6u);
    for (const auto& [x, z] : corners(along))
        EXPECT_GE(z, 24) << "a piece wholly behind the camera";
    // The piece under the camera comes first.
    EXPECT_NEAR(along.instances[along.opaque[0].first].model[3].z, 20.0f + 50.0f, 1e-3f);
}

// Props that reach past the view's edges go in a batch of their own, apart from those wholly inside it,
// each nearest first; all of them are still drawn.
TEST_F(RenderQueueTest, PropsAcrossTheViewsEdgesBatchApartFromThoseWhollyInside) {
    box("inside", {0, 0, 20});
    box("insideFar", {1, 0, 40});
    box("acrossTheLeftEdge", {-15.4f, 0, 20})->transform().setLocalScale({4, 1, 1});
    box("acrossTheNearPlane", {0, 0, 0.5f});
    CameraView v = view();
    ASSERT_EQ(v.opaque.size(), 2u);
    EXPECT_EQ(v.visible, 4);
    for (const MeshBatch& b : v.opaque) {
        SCOPED_TRACE(b.enclosed ? "enclosed" : "clipped");
        ASSERT_EQ(b.count, 2u);
        const float z0 = v.instances[b.first].model[3].z, z1 = v.instances[b.first + 1].model[3].z;
        EXPECT_LT(z0, z1);
        EXPECT_FLOAT_EQ(z0, b.enclosed ? 20.0f : 0.5f);
    }
    EXPECT_NE(v.opaque[0].enclosed, v.opaque[1].enclosed);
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

TEST_F(RenderQueueTest, SolidBatchesGoFrontToBackWithTheSeaLast) {
    box("far", {0, 0, 200});
    // A wide plane out to the horizon a little under the wave grid round the camera: the grid covers it
    // where both lie, so it goes first, though the plane's bounds reach nearer along the view.
    box("farSea", {0, -5.7f, 300}, "plane", "water")->transform().setLocalScale({500, 1, 500});
    MeshRenderer* sea = box("sea", {0, -5, 1}, "water", "water");
    sea->transform().setLocalScale({400, 1, 400});
    box("near", {0, 0, 8}, "sphere");
    box("middle", {1, 0, 60}, "box", "unlit");
    box("nearBox", {-1, 0, 30}); // joins the far box's batch and brings it forward
    CameraView v = view();
    std::vector<std::string> order;
    for (const MeshBatch& b : v.opaque)
        order.push_back(b.material->name + "/" + b.mesh->name + "/" + std::to_string(b.count));
    // The grid goes as the pieces of it in front of the camera.
    EXPECT_EQ(order, (std::vector<std::string>{"default/sphere/1", "default/box/2", "unlit/box/1",
                                               "water/water (piece)/6", "water/plane/1"}));
    // Within the batch the nearer box comes first.
    const MeshBatch& boxes = v.opaque[1];
    EXPECT_FLOAT_EQ(v.instances[boxes.first].model[3].z, 30.0f);
    EXPECT_FLOAT_EQ(v.instances[boxes.first + 1].model[3].z, 200.0f);

    // A grid lying wholly ahead, farther than the plane's bounds reach, still goes before the plane: drawn
    // first, the plane would be shaded under every piece and then painted over.
    sea->transform().setPosition({0, -5, 260});
    sea->transform().setLocalScale({160, 1, 160});
    v = view();
    ASSERT_GE(v.opaque.size(), 2u);
    const MeshBatch& last = v.opaque.back();
    EXPECT_EQ(last.mesh->name, "plane");
    EXPECT_EQ(v.opaque[v.opaque.size() - 2].mesh->name, "water (piece)");
    EXPECT_GT(v.opaque[v.opaque.size() - 2].nearest, last.nearest); // though the plane reaches nearer
}

// The sky leaves out the sun's disc and glow only where no pixel could show them.
TEST_F(RenderQueueTest, TheSunCountsAsInViewWhileItsGlowCanReachTheView) {
    SceneLighting light = RenderQueue::lighting(render());
    light.sunColor = glm::vec3(1.0f);
    light.environment.sunDisc = 1.0f;
    // The camera looks along +z; the sun lies `degrees` to its right, level with it.
    auto sunAt = [&](float degrees) {
        const float r = glm::radians(degrees);
        light.sunDirection = -glm::vec3(std::sin(r), 0.0f, std::cos(r)); // the light travels from the sun
        return RenderQueue::sunInView(view(), light);
    };
    EXPECT_TRUE(sunAt(0));    // straight ahead
    EXPECT_TRUE(sunAt(45));   // past the side of the view (38 degrees), its glow still shows
    EXPECT_FALSE(sunAt(72));  // well off to the side
    EXPECT_FALSE(sunAt(180)); // behind
    light.sunColor = glm::vec3(40.0f); // a far brighter sun glows wider
    EXPECT_TRUE(sunAt(72));
    light.sunColor = glm::vec3(1.0f);
    light.environment.sunDisc = 0.0f; // no sun drawn at all
    EXPECT_FALSE(sunAt(0));
    light.environment.sunDisc = 1.0f;
    camera->orthographic = true; // an orthographic view draws no sun
    EXPECT_FALSE(sunAt(0));
}

// The 3D cameras draw into a smaller target below render scale 1; the HUD camera keeps the full screen,
// so a tap at a HUD control's screen point still finds that control's collider.
TEST_F(RenderQueueTest, RenderScaleShrinksThe3DViewsAndKeepsHudHitTestingExact) {
    installPhysics(engine());
    Camera* hud = hudCamera();
    GameObject* overHud = scene().createObject("LateCamera"); // a 3D camera drawn over the HUD stays full size
    overHud->addComponent<Camera>()->depth = 2;
    const glm::vec3 buttons[] = {{-6.5f, 1003.5f, 5}, {6.0f, 996.0f, 5}, {0.3f, 1000.2f, 5}};
    for (const glm::vec3& at : buttons) {
        GameObject* b = scene().createObject("Button");
        b->setLayer(8);
        b->transform().setPosition(at);
        b->addComponent<BoxCollider>()->size = {0.6f, 0.6f, 0.2f};
    }
    for (float stored : {1.0f, 0.5f, 0.7f}) {
        engine().prefs().setFloat(RenderService::kRenderScaleKey, stored);
        render().sceneLoaded();
        ASSERT_FLOAT_EQ(render().renderScale(), stored);
        std::vector<CameraView> views = RenderQueue::buildAll(render());
        ASSERT_EQ(views.size(), 3u);
        EXPECT_EQ(views[0].scaled, stored < 1.0f) << stored;
        const glm::ivec2 small = RenderQueue::scaledSize({800, 600}, stored);
        EXPECT_EQ(views[0].viewport, glm::ivec4(0, 0, small.x, small.y)) << stored;
        EXPECT_FALSE(views[1].scaled);
        EXPECT_EQ(views[1].viewport, glm::ivec4(0, 0, 800, 600)) << stored;
        EXPECT_FALSE(views[2].scaled);
        for (const glm::vec3& at : buttons) {
            const glm::vec3 screen = hud->worldToScreenPoint(at);
            auto hit = Physics::raycast(hud->screenPointToRay(glm::vec2(screen)), 100.0f, 1 << 8);
            ASSERT_TRUE(hit.has_value()) << stored << " at " << screen.x << ", " << screen.y;
            EXPECT_NEAR(hit->point.x, at.x, 0.31f);
            EXPECT_NEAR(hit->point.y, at.y, 0.31f);
        }
    }
}

// A HUD image over the whole screen, opaque but for a window (a scope's mask), leaves the 3D view below it
// only the window (and a filtering margin) to draw; anything less than that leaves the view whole.
TEST_F(RenderQueueTest, AnOpaqueHudMaskOverTheScreenLimitsThe3DViewToItsWindow) {
    hudCamera();
    // 80 x 40 texels, opaque black but for columns 30-49 and rows 10-29.
    Image mask = Image::blank(80, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x)
            mask.at(x, y)[3] = (x >= 30 && x < 50 && y >= 10 && y < 30) ? 0 : 255;
    render().textures().add("mask", mask);
    render().textures().add("solid", Image{2, 2, std::vector<uint8_t>(16, 255)});
    GameObject* maskObject = scene().createObject("Mask");
    maskObject->setLayer(8);
    maskObject->transform().setPosition({0, 1000, 5});
    auto* sprite = maskObject->addComponent<SpriteRenderer>();

    struct Case {
        const char* what;
        const char* image;
        float pixelsPerUnit; // 3.9: a little larger than the screen
        float alpha;
        float scale;
        bool clipped;
    };
    const Case cases[] = {
        {"covering mask", "mask", 3.9f, 1.0f, 1.0f, true},
        {"the same at half scale", "mask", 3.9f, 1.0f, 0.5f, true},
        {"translucent tint", "mask", 3.9f, 0.9f, 1.0f, false},
        {"short of the screen's edges", "mask", 8.0f, 1.0f, 1.0f, false},
        {"opaque throughout", "solid", 0.1f, 1.0f, 1.0f, true},
    };
    for (const Case& c : cases) {
        sprite->sprite.name = c.image;
        sprite->pixelsPerUnit = c.pixelsPerUnit;
        sprite->color = Color{0, 0, 0, c.alpha};
        engine().prefs().setFloat(RenderService::kRenderScaleKey, c.scale);
        render().sceneLoaded();
        std::vector<CameraView> views = RenderQueue::buildAll(render());
        ASSERT_EQ(views.size(), 2u) << c.what;
        EXPECT_EQ(views[1].scissor, views[1].viewport) << c.what << ": the HUD itself draws everywhere";
        const glm::ivec4 s = views[0].scissor;
        if (!c.clipped) {
            EXPECT_EQ(s, views[0].viewport) << c.what;
        } else if (std::string(c.image) == "solid") {
            EXPECT_TRUE(s.z == 0 || s.w == 0) << c.what << ": nothing shows, nothing is drawn";
        } else {
            // The window spans x 246-554 and y 146-454 on the 800 x 600 screen (y from the bottom).
            const float k = c.scale;
            EXPECT_LE(s.x, int(246 * k)) << c.what;
            EXPECT_GE(s.x, int(200 * k)) << c.what;
            EXPECT_GE(s.x + s.z, int(554 * k)) << c.what;
            EXPECT_LE(s.x + s.z, int(600 * k) + 1) << c.what;
            EXPECT_LE(s.y, int(146 * k)) << c.what;
            EXPECT_GE(s.y, int(100 * k)) << c.what;
            EXPECT_GE(s.y + s.w, int(454 * k)) << c.what;
            EXPECT_LE(s.y + s.w, int(500 * k) + 1) << c.what;
        }
    }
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

TEST_F(RenderQueueTest, TheSeaGetsTheNearestShallowsItSeesInTheWaterPlane) {
    // A row of shallows ahead; the one at 100 m is turned a quarter round and stretched by its object.
    for (int i = 0; i < 11; ++i) {
        GameObject* o = scene().createObject("Shoal");
        o->transform().setPosition({0, -2.0f, 40.0f * float(i + 1)});
        auto* s = o->addComponent<SeaShallows>();
        s->size = {40, 20};
        s->fade = i == 0 ? 3.0f : 0.5f; // more than the whole radius: the whole radius
        if (i == 1) {
            o->transform().setEulerAngles({0, 90, 0});
            o->transform().setLocalScale({2, 1, 3});
        }
        if (i == 10)
            s->setEnabled(false);
    }
    // And one behind the camera: no sea the view draws lies in it.
    GameObject* behind = scene().createObject("Shoal");
    behind->transform().setPosition({0, 0, -40});
    behind->addComponent<SeaShallows>()->size = {40, 20};
    SceneLighting l = RenderQueue::lighting(render());
    ASSERT_EQ(l.shallows.size(), 11u);
    CameraView v = view();
    ASSERT_EQ(int(v.shallows.size()), RenderQueue::kMaxShallows);
    EXPECT_FLOAT_EQ(v.shallows.front().fade, 1.0f);
    const ShallowArea& turned = v.shallows[1];
    EXPECT_FLOAT_EQ(turned.centre.y, 80.0f);
    EXPECT_NEAR(turned.radius.x, 40.0f, 1e-4f);
    EXPECT_NEAR(turned.radius.y, 30.0f, 1e-4f);
    EXPECT_NEAR(turned.axis.x, 0.0f, 1e-5f); // the area's x runs along world -z
    EXPECT_NEAR(turned.axis.y, -1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(v.shallows.back().centre.y, 320.0f);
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

    // A setting, not only the text, lays it out again: twice the font size, twice as wide.
    t->fontSize *= 2;
    float lo2 = 1e9f, hi2 = -1e9f;
    for (const QuadVertex& q : view().quads) {
        lo2 = std::min(lo2, q.position.x);
        hi2 = std::max(hi2, q.position.x);
    }
    EXPECT_NEAR(hi2 - lo2, 2.0f * (hi - lo), 0.1f * (hi - lo));
}

TEST_F(RenderQueueTest, CamerasOfEqualDepthComeInTheOrderCameraListsThem) {
    auto add = [&](const char* name, float depth) {
        auto* c = scene().createObject(name)->addComponent<Camera>();
        c->depth = depth;
        return c;
    };
    camera->depth = 3;
    add("A", 1);
    Camera* b = add("B", 3);
    add("C", -2);
    add("D", 1);
    b->setEnabled(false); // enabled again, it comes after the main camera of the same depth
    b->setEnabled(true);
    camera->gameObject().setActive(false);
    camera->gameObject().setActive(true);
    const std::vector<Camera*> listed = Camera::allCameras(scene());
    std::vector<CameraView> views = RenderQueue::buildAll(render());
    ASSERT_EQ(views.size(), listed.size());
    for (size_t i = 0; i < views.size(); ++i)
        EXPECT_EQ(views[i].camera, listed[i]) << i;
    EXPECT_EQ(views.back().camera, camera);
}

TEST_F(RenderQueueTest, ParticleSystemsAreDrawnWhileEnabledOnActiveObjects) {
    GameObject* o = scene().createObject("Spray");
    o->transform().setPosition({0, 0, 10});
    auto* ps = o->addComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->startSpeed = 0;
    ps->emit(3);
    const int alone = view().visible;
    EXPECT_EQ(alone, 1);
    ps->setEnabled(false);
    EXPECT_EQ(view().visible, 0);
    ps->setEnabled(true);
    o->setActive(false);
    EXPECT_EQ(view().visible, 0);
    o->setActive(true);
    EXPECT_EQ(view().visible, 1);
    scene().destroyImmediate(o);
    EXPECT_EQ(view().visible, 0);
}

} // namespace
} // namespace tw::test
