#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "RenderTestSupport.h"
#include "platform/render/mesh/MeshLibrary.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/SkyCut.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"

namespace tw::test {
namespace {

// A sea like the mission's: a wave grid round the start, over a wide plane a little lower that reaches on
// to the horizon, both of the wavy "water" material.
class SkyCutTest : public RenderFixture {
protected:
    SkyCutTest() {
        GameObject* c = scene().createObject("Camera");
        camera = c->addComponent<Camera>();
        grid = sea("Sea", "water", {0, 0, 250}, 640);
        plane = sea("FarSea", "plane", {0, -0.7f, 900}, 500);
    }
    MeshRenderer* sea(const char* name, const char* mesh, glm::vec3 at, float scale) {
        GameObject* o = scene().createObject(name);
        o->transform().setPosition(at);
        o->transform().setLocalScale({scale, 1, scale});
        auto* r = o->addComponent<MeshRenderer>();
        r->mesh.name = mesh;
        r->material.name = "water";
        return r;
    }
    void aim(glm::vec3 eye, float yaw, float pitch, float roll) {
        const glm::quat q = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
                            glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0)) *
                            glm::angleAxis(glm::radians(roll), glm::vec3(0, 0, 1));
        camera->transform().setPositionAndRotation(eye, q);
    }
    CameraView view() { return RenderQueue::build(*camera, render(), RenderQueue::lighting(render())); }

    // Whether the ray through the point (x, y) of the screen (device coordinates) certainly meets the sea:
    // it has gone below the lowest either surface's waves reach while still over that surface, inside the
    // view's depth range. Worked out on its own, ray by ray, not the way the cut reckons it.
    bool meetsTheSea(const CameraView& v, float x, float y) {
        const glm::mat4 inverse = glm::inverse(v.viewProjection);
        const glm::vec4 f = inverse * glm::vec4(x, y, 1, 1), n = inverse * glm::vec4(x, y, -1, 1);
        const glm::vec3 from = glm::vec3(n) / n.w, to = glm::vec3(f) / f.w;
        for (const MeshRenderer* s : {grid, plane}) {
            const glm::vec3 at = s->transform().position();
            const float half = s->transform().localScale().x * (s == grid ? 0.5f : 5.0f);
            const float lowest = at.y - render().materials().get("water").waveHeight;
            if (!(to.y < lowest) || from.y <= lowest)
                continue;
            const glm::vec3 p = glm::mix(from, to, (from.y - lowest) / (from.y - to.y));
            if (std::abs(p.x - at.x) < half && std::abs(p.z - at.z) < half)
                return true; // between the near and far planes, as the segment runs from one to the other
        }
        return false;
    }
    Camera* camera = nullptr;
    MeshRenderer* grid = nullptr;
    MeshRenderer* plane = nullptr;
};

bool insideABand(const CameraView& v, float x, float y) {
    for (const glm::vec4& b : v.skyBands)
        if (x >= b.x && x <= b.z && y >= b.y && y <= b.w)
            return true;
    return false;
}

// Whatever way the boat pitches and rolls, and from the heights and fields of view the game's cameras take,
// every point of the screen the sea may leave uncovered is kept for the sky: no gap ever shows. Above the
// horizon the sky is whole, and below it most of the sea's part of the screen is left out.
TEST_F(SkyCutTest, KeepsEveryPointTheSeaMayLeaveUncovered) {
    struct Case {
        glm::vec3 eye;
        float fov;
    };
    const Case cases[] = {
        {{0, 6, -5}, 60},     // behind the boat at the start
        {{150, 3, 400}, 20},  // the rifle's zoomed view
        {{-280, 40, 600}, 60}, // high up, near the grid's corner
        {{0, 1.8f, -60}, 75}, // low over the water, near the grid's edge
    };
    const float pitches[] = {-50, -15, 0, 8, 30, 70};
    const float rolls[] = {-35, -10, 0, 20};
    constexpr int kSteps = 72; // points across the screen, and as many down it
    for (const Case& c : cases)
        for (float pitch : pitches)
            for (float roll : rolls) {
                camera->fieldOfView = c.fov;
                aim(c.eye, 30.0f, pitch, roll);
                const CameraView v = view();
                const std::string where = "eye " + std::to_string(c.eye.y) + " fov " + std::to_string(c.fov) +
                                          " pitch " + std::to_string(pitch) + " roll " + std::to_string(roll);
                ASSERT_GT(v.seaCoverSlope, 0.0f) << where;
                int gaps = 0, kept = 0, seaPoints = 0, seaKept = 0;
                for (int i = 0; i <= kSteps; ++i)
                    for (int j = 0; j <= kSteps; ++j) {
                        const float x = -1.0f + 2.0f * float(i) / kSteps, y = -1.0f + 2.0f * float(j) / kSteps;
                        const bool sea = meetsTheSea(v, x, y), band = insideABand(v, x, y);
                        gaps += !sea && !band;
                        kept += band;
                        seaPoints += sea;
                        seaKept += sea && band;
                    }
                EXPECT_EQ(gaps, 0) << where;
                if (pitch == 0.0f && roll == 0.0f && c.fov == 60.0f && c.eye.y < 10.0f) {
                    // Level at the start: the sky down to a few rows under the horizon, the sea left out.
                    EXPECT_LT(seaKept, seaPoints / 8) << where;
                    EXPECT_LT(kept, (kSteps + 1) * (kSteps + 1) * 6 / 10) << where;
                }
            }
}

// The sea promises nothing, and the sky is drawn whole, where a ray might miss it or reach it too near.
TEST_F(SkyCutTest, DrawsTheWholeSkyWhereTheSeaCannotPromiseCover) {
    struct Case {
        const char* what;
        glm::vec3 eye;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"beyond both seas' edges", {0, 6, 4000}, [] {}},
        {"under the water", {0, -3, 0}, [] {}},
        {"among the waves", {0, 0.4f, 0}, [this] { plane->gameObject().setActive(false); }},
        {"nearer the waves than the near plane", {0, 1.2f, 0}, [this] {
             plane->gameObject().setActive(false);
             camera->nearClipPlane = 1.0f;
         }},
        {"seas tilted", {0, 6, 0}, [this] {
             grid->transform().setEulerAngles({5, 0, 0});
             plane->transform().setEulerAngles({0, 0, 5});
         }},
        {"seas turned over", {0, 6, 0}, [this] {
             grid->transform().setLocalScale({640, -1, 640});
             plane->transform().setLocalScale({-500, 1, 500});
         }},
        {"seas see-through", {0, 6, 0}, [this] {
             grid->material.name = "seeThroughWater";
             plane->material.name = "seeThroughWater";
         }},
        {"an orthographic camera", {0, 6, 0}, [this] { camera->orthographic = true; }},
    };
    Material glass;
    glass.name = "seeThroughWater";
    glass.shading = Shading::Water;
    glass.transparent = true;
    render().materials().add(glass);
    for (const Case& c : cases) {
        c.change();
        aim(c.eye, 0, 0, 0);
        const CameraView v = view();
        EXPECT_EQ(v.seaCoverSlope, 0.0f) << c.what;
        ASSERT_EQ(v.skyBands.size(), 1u) << c.what;
        EXPECT_EQ(v.skyBands[0], glm::vec4(-1, -1, 1, 1)) << c.what;
        // Back as it was for the next case.
        for (MeshRenderer* s : {grid, plane}) {
            s->gameObject().setActive(true);
            s->transform().setRotation(glm::quat(1, 0, 0, 0));
            s->material.name = "water";
        }
        grid->transform().setLocalScale({640, 1, 640});
        plane->transform().setLocalScale({500, 1, 500});
        camera->orthographic = false;
        camera->nearClipPlane = 0.3f;
    }
}

} // namespace
} // namespace tw::test
