#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/render/Render.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderService.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace tw::test {
namespace {

// Casts a ray forward from the origin in every update, through the static query game code uses.
class RayProbe : public Behaviour {
public:
    std::string hitName = "(none)";
    void update() override {
        std::optional<RaycastHit> hit = Physics::raycast(glm::vec3(0), glm::vec3(0, 0, 1), 100.0f);
        hitName = hit ? hit->collider->gameObject().name() : "(none)";
    }
};

// One engine with a main camera at the origin looking along +z, a probe, and one box drawn and solid at
// `distance` metres ahead, named after the engine.
struct World {
    explicit World(const std::string& name, float distance) : engine(std::make_unique<Engine>()) {
        registerRender(engine->registry());
        installRender(*engine);
        registerPhysics(engine->registry());
        installPhysics(*engine);
        engine->registry().add<RayProbe>("RayProbe");
        Scene& scene = engine->scene();
        GameObject* cam = scene.createObject("Main Camera");
        cam->setTag("MainCamera");
        camera = cam->addComponent<Camera>();
        probe = scene.createObject("Probe")->addComponent<RayProbe>();
        GameObject* box = scene.createObject(name);
        box->transform().setPosition({0, 0, distance});
        box->addComponent<BoxCollider>();
        box->addComponent<MeshRenderer>()->mesh.name = "box";
    }
    int drawn() {
        int visible = 0;
        for (const CameraView& v : RenderQueue::buildAll(RenderService::of(*engine)))
            visible += v.visible;
        return visible;
    }
    std::unique_ptr<Engine> engine;
    Camera* camera = nullptr;
    RayProbe* probe = nullptr;
};

TEST(TwoEnginesTest, EachDrawsAndRayCastsOnlyItsOwnObjects) {
    World a("BoxOfA", 10.0f);
    World b("BoxOfB", 5.0f); // nearer: a shared world would make A's ray stop here

    for (int i = 0; i < 3; ++i) {
        a.engine->frame(1.0 / 60.0);
        b.engine->frame(1.0 / 60.0);
    }
    EXPECT_EQ(a.probe->hitName, "BoxOfA");
    EXPECT_EQ(b.probe->hitName, "BoxOfB");
    EXPECT_EQ(a.drawn(), 1);
    EXPECT_EQ(b.drawn(), 1);
    EXPECT_EQ(Camera::main(*a.engine), a.camera);
    EXPECT_EQ(Camera::main(*b.engine), b.camera);
    EXPECT_EQ(Camera::allCameras(a.engine->scene()).size(), 1u);

    // Outside any frame the newest engine is current; within a scope the named one is.
    EXPECT_EQ(&Engine::current(), b.engine.get());
    {
        Engine::Scope use(*a.engine);
        EXPECT_EQ(Camera::main(), a.camera);
    }

    // A disabled renderer leaves its own scene's index only.
    a.engine->scene().find("BoxOfA")->getComponent<MeshRenderer>()->setEnabled(false);
    EXPECT_EQ(a.drawn(), 0);
    EXPECT_EQ(b.drawn(), 1);

    // The older engine carries on alone once the newer one is gone.
    b.engine.reset();
    EXPECT_EQ(&Engine::current(), a.engine.get());
    a.engine->frame(1.0 / 60.0);
    EXPECT_EQ(a.probe->hitName, "BoxOfA");
}

} // namespace
} // namespace tw::test
