#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "core/Constants.h"
#include "core/GameController.h"
#include "enemies/BoatEnemyAIscript.h"
#include "enemies/NavmeshAgentScript.h"
#include "platform/app/AutomationTarget.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "screens/ChangeMissionScript.h"
#include "screens/MissionSummary.h"
#include "support/ShippedSceneFixture.h"
#include "vehicles/PathWay.h"
#include "wildlife/Way_Points.h"

namespace tw::test {
namespace {

// Whether the segment a-b passes through the renderer's mesh box, taken in the mesh's own frame (so a
// turned leaf or plank is its own box, not the world box around it).
bool crosses(const MeshRenderer& r, glm::vec3 a, glm::vec3 b) {
    const Mesh* mesh = r.resolvedMesh();
    if (!mesh)
        return false;
    const glm::mat4 toLocal = glm::inverse(r.transform().localToWorldMatrix());
    const glm::vec3 p = glm::vec3(toLocal * glm::vec4(a, 1.0f)), q = glm::vec3(toLocal * glm::vec4(b, 1.0f));
    const glm::vec3 lo = mesh->bounds().min(), hi = mesh->bounds().max(), d = q - p;
    float t0 = 0.0f, t1 = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-9f) {
            if (p[i] < lo[i] || p[i] > hi[i])
                return false;
            continue;
        }
        float u = (lo[i] - p[i]) / d[i], v = (hi[i] - p[i]) / d[i];
        t0 = std::max(t0, std::min(u, v));
        t1 = std::min(t1, std::max(u, v));
        if (t0 > t1)
            return false;
    }
    return true;
}

// The mission scene as shipped (content/scenes/GamePlayPoliceBoat.json): it loads without a complaint,
// keeps every view within the frame budget, and holds what the missions and the automation rely on.
class MissionSceneTest : public ShippedSceneFixture {
protected:
    void load(int mission) {
        Constants::LevelCount = mission;
        engine().prefs().setInt(Constants::PLAYER_PREF_CURRENT_LEVEL_WEAPON,
                                ChangeMissionScript::kWeapon[size_t(mission - 1)]);
        loadShipped("GamePlayPoliceBoat");
    }
};

TEST_F(MissionSceneTest, LoadsCleanlyAndEveryViewKeepsToTheFrameBudget) {
    // Two missions are enough to cover both weapons: mission 1 brings the sniper gun and mission 2
    // the machine gun.
    for (int mission : {1, 2}) {
        // A new capture for each mission covers loading, the taps and the views, not just the
        // load.
        LogCapture log;
        load(mission);
        expectWithinBudget(mission == 1 ? "sniper_boat_view" : "gun_boat_view");
        tap("StartMissionButton");
        tap("AimButton");
        ASSERT_TRUE(mission == 1 ? Constants::isSniperGun : Constants::isMachineGun);
        // Half a second of frames lets the aiming view get under way before it is measured.
        step(30);
        expectWithinBudget(mission == 1 ? "sniper_aim" : "gun_aim");
        if (mission == 1) {
            tap("SniperZoomButton");
            stepSeconds(1.5);
            ASSERT_TRUE(Constants::isGameZoom);
            expectWithinBudget("sniper_zoom");
        }
        // Read only after the last view, so that complaints raised during play are caught along
        // with those from loading.
        for (const std::string& line : log.lines()) {
            EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
            EXPECT_EQ(line.find("[warning]"), std::string::npos) << line;
        }
    }
}

TEST_F(MissionSceneTest, GunmenAreEnoughForEveryMissionAndWaitOutOfRange) {
    load(1);
    GameObject* boat = scene().find("PoliceCar");
    ASSERT_NE(boat, nullptr);
    int island = 0, onBoats = 0;
    // If the tag matched nothing, this loop would check nothing and pass; the counts below guard
    // against that.
    for (GameObject* g : scene().findWithTag("IslandEnemy")) {
        auto* soldier = g->getComponent<NavmeshAgentScript>();
        ASSERT_NE(soldier, nullptr) << g->name();
        EXPECT_EQ(soldier->Target.get(), boat) << g->name();
        // Out of the gunmen's 300 m reach until the alarm, and standing on an island.
        EXPECT_GT(glm::distance(g->transform().position(), boat->transform().position()), 300.0f) << g->name();
        EXPECT_GT(g->transform().position().y, 1.0f) << g->name();
        ++island;
    }
    for (GameObject* g : scene().findWithTag("BoatEnemy")) {
        auto* soldier = g->getComponent<BoatEnemyAIscript>();
        ASSERT_NE(soldier, nullptr) << g->name();
        EXPECT_EQ(soldier->Target.get(), boat) << g->name();
        ++onBoats;
    }
    EXPECT_GE(island, 16);
    EXPECT_GE(onBoats, 2);
    // Mission 9 asks for the most soldiers.
    EXPECT_GE(island + onBoats, 15);
    // A minute of patrolling keeps them on their islands and out of range.
    tap("StartMissionButton");
    // One minute is 3600 frames. The soldiers are looked up again afterwards rather than kept as
    // pointers across all those frames.
    stepSeconds(60.0);
    for (GameObject* g : scene().findWithTag("IslandEnemy")) {
        EXPECT_GT(g->transform().position().y, 1.0f) << g->name() << " left the island";
        EXPECT_FALSE(g->getComponent<NavmeshAgentScript>()->isFiringStart) << g->name();
    }
}

TEST_F(MissionSceneTest, EveryMissionHasItsObjectiveAndTappedControlsAreNamedAfterTheirTags) {
    load(1);
    auto* controller = scene().find("GameController")->getComponent<GameController>();
    ASSERT_EQ(controller->ObjectiveText.size(), 10u);
    ASSERT_EQ(controller->Objectives.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        GameObject* words = controller->ObjectiveText[i].get();
        ASSERT_NE(words, nullptr) << "mission " << i + 1;
        std::string all;
        for (TextMesh* t : words->getComponentsInChildren<TextMesh>(true))
            all += t->text + "\n";
        EXPECT_NE(all.find("MISSION " + std::to_string(i + 1)), std::string::npos) << all;
        ASSERT_NE(controller->Objectives[i].get(), nullptr);
    }
    // Each mission ends on a line of its own.
    GameObject* complete = controller->LevelAccomplishedLayer.get();
    ASSERT_NE(complete, nullptr);
    auto* summary = complete->getComponent<MissionSummary>();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(std::set<std::string>(summary->CompletionLines.begin(), summary->CompletionLines.end()).size(), 10u);
    const std::set<std::string> tapped{"StartMissionButton", "PauseButton",  "HelpButton",  "FireButton",
                                       "SniperZoomButton",   "ResumeButton", "RetryButton", "HomeButton",
                                       "ContinueGame",       "ReviewButton", "FeedBack",    "CloseButton",
                                       "ReverseButton"};
    std::set<std::string> found;
    for (const auto& o : scene().objects()) {
        if (!o->getComponent<Collider>() || o->layer() != scene().engine().layers().index("HUD"))
            continue;
        if (o->tag() == "Untagged")
            continue;
        EXPECT_EQ(o->name(), o->tag()) << "a HUD control found by its tag is named after it";
        found.insert(o->tag());
    }
    EXPECT_EQ(found, tapped);
}

// The player shoots from the rifle's or the machine gun's post over scenery, rocks and islets: none of it
// stands between either post and a gunman's head or body, on his key where he stands at the start or at
// any point of his boat's circuit in open water (the far circuit runs behind the north key, whose land
// hides the boat there).
TEST_F(MissionSceneTest, NoSceneryStandsInTheLinesOfFireFromEitherPost) {
    load(1);
    const std::vector<glm::vec3> posts{object("PlayerSniper").transform().position(),
                                       object("MachineGunRig").transform().position()};
    constexpr float kOpenWater = 420.0f; // metres from the boat: the circuits before the keys
    struct Aim {
        std::string what;
        glm::vec3 at;
    };
    std::vector<Aim> aims;
    for (GameObject* g : scene().findWithTag("IslandEnemy"))
        for (const char* part : {"Head", "Body"})
            if (Transform* t = g->transform().find(part))
                aims.push_back({g->name() + "/" + part, t->position()});
    for (GameObject* g : scene().findWithTag("BoatEnemy")) {
        Way_Points* follower = g->getComponentInParent<Way_Points>();
        ASSERT_NE(follower, nullptr) << g->name();
        PathWay* route = follower->path.get();
        ASSERT_NE(route, nullptr) << g->name();
        const glm::vec3 boat = follower->transform().position();
        for (const char* part : {"Head", "Body"}) {
            Transform* t = g->transform().find(part);
            ASSERT_NE(t, nullptr) << g->name();
            const glm::vec3 offset = t->position() - boat;
            // Along the circuit: every way-point and the middle of every leg.
            for (size_t i = 0; i < route->nodes.size(); ++i) {
                GameObject* a = route->nodes[i].get();
                GameObject* b = route->nodes[(i + 1) % route->nodes.size()].get();
                ASSERT_TRUE(a && b) << g->name();
                const glm::vec3 pa = a->transform().position(), pb = b->transform().position();
                const std::string who = follower->gameObject().name() + "/" + part;
                for (const auto& [where, at] : {std::pair{" at ", pa}, std::pair{" past ", (pa + pb) * 0.5f}})
                    if (glm::distance(at, posts[0]) < kOpenWater)
                        aims.push_back({who + where + a->name(), glm::vec3(at.x, boat.y, at.z) + offset});
            }
        }
    }
    ASSERT_GE(aims.size(), 40u);

    const int island = engine().layers().index("Island");
    int scenery = 0;
    for (MeshRenderer* r : MeshRenderer::all(scene())) {
        GameObject& o = r->gameObject();
        if (o.layer() != island || o.transform().root().gameObject().tag() == "drum")
            continue;
        ++scenery;
        for (const glm::vec3& post : posts)
            for (const Aim& aim : aims) {
                // What stands right at the gunman's feet is the ground he is on.
                const glm::vec3 to = aim.at - glm::normalize(aim.at - post) * 1.5f;
                EXPECT_FALSE(crosses(*r, post, to)) << objectPath(o) << " stands between the post at " << post.y
                                                     << " m and " << aim.what;
            }
    }
    EXPECT_GT(scenery, 100);
}

} // namespace
} // namespace tw::test
