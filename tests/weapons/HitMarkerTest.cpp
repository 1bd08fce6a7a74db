// The hit marker through the rifle: a body shot marks at once, a head shot when its bullet arrives, and
// either mark leaves after its moment of real time even while the kill view slows the game.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "WeaponFixture.h"
#include "enemies/NavmeshAgentScript.h"
#include "platform/scene/Engine.h"
#include "weapons/GunFireScriptSniper.h"
#include "weapons/HitMarker.h"

namespace {

constexpr glm::vec3 kSoldierFeet{0, 0, 30};
constexpr glm::vec3 kBody{0, 1.2f, 30};
constexpr glm::vec3 kHead{0, 1.75f, 30};

class HitMarkerTest : public weapontest::WeaponFixture {
protected:
    HitMarkerTest() {
        tw::GameObject* holder = scene().createObject("HitMarker");
        body = scene().createObject("Body");
        head = scene().createObject("Head");
        body->transform().setParent(&holder->transform());
        head->transform().setParent(&holder->transform());
        marker = holder->addComponent<HitMarker>();
        marker->Body = tw::ObjectRef(body);
        marker->Head = tw::ObjectRef(head);
        marker->ShowSeconds = 0.3f;
        body->setActive(false); // as the scene holds them until a hit
        head->setActive(false);
    }
    void shootAt(const glm::vec3& point) {
        rifle();
        step();
        stepGameSeconds(GunFireScriptSniper::kFireInterval);
        aimAt(point);
        scene().find("SniperGun")->sendMessage("Fire");
    }
    /// Steps 1/60 s frames until `what` shows (at most `seconds` of game time).
    bool stepUntilShown(const tw::GameObject* what, double seconds) {
        const double end = engine().time().time() + seconds;
        while (!what->activeInHierarchy() && engine().time().time() < end)
            step();
        return what->activeInHierarchy();
    }

    tw::GameObject* body = nullptr;
    tw::GameObject* head = nullptr;
    HitMarker* marker = nullptr;
};

TEST_F(HitMarkerTest, ABodyShotMarksAtOnceAndTheMarkLeavesInRealTimeDuringTheSlowMotion) {
    islandSoldier(kSoldierFeet);
    step();
    EXPECT_FALSE(body->activeInHierarchy());
    EXPECT_FALSE(head->activeInHierarchy());

    shootAt(kBody);
    EXPECT_TRUE(body->activeInHierarchy());
    EXPECT_FALSE(head->activeInHierarchy()) << "a body shot is not a head shot";
    ASSERT_LT(engine().time().timeScale(), 1.0f) << "the kill view slows the game";

    step(17); // 0.28 s of real time, under a tenth of it in game time
    EXPECT_TRUE(body->activeInHierarchy());
    step(2);
    EXPECT_FALSE(body->activeInHierarchy()) << "gone after 0.3 s of real time, not 0.3 s of slowed time";
}

TEST_F(HitMarkerTest, AHeadShotMarksWhenItsBulletArrivesAndAPlainHitInItsMomentKeepsTheHeadMark) {
    islandSoldier(kSoldierFeet);
    step();
    shootAt(kHead);
    EXPECT_FALSE(head->activeInHierarchy()) << "the bullet is still in flight";
    EXPECT_FALSE(body->activeInHierarchy());
    ASSERT_TRUE(stepUntilShown(head, 2.0));
    EXPECT_FALSE(body->activeInHierarchy());

    marker->show(HitMarker::Kind::Body);
    EXPECT_TRUE(head->activeInHierarchy());
    EXPECT_FALSE(body->activeInHierarchy());
    step(19);
    EXPECT_FALSE(head->activeInHierarchy());
    marker->show(HitMarker::Kind::Body);
    EXPECT_TRUE(body->activeInHierarchy()) << "after the moment a plain hit shows its own mark";
}

} // namespace
