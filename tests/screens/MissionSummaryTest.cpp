// The level-complete layer's story of the win: the mission's own line, made/needed counters, time used,
// health, coins earned and stars, read when the layer is shown.
#include "screens/MissionSummary.h"

#include <gtest/gtest.h>

#include "ads/ADreward.h"
#include "core/Constants.h"
#include "core/GameController.h"
#include "core/HudText.h"
#include "core/RegisterCore.h"
#include "platform/render/Render.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "screens/ScreensRegistration.h"
#include "support/EngineFixture.h"
#include "support/MenuFixture.h"

namespace {

class MissionSummaryTest : public tw::test::EngineFixture {
protected:
    MissionSummaryTest() {
        Constants::restoreInitialValues();
        tw::registerRender(engine().registry());
        registerCore(engine().registry());
        registerScreens(engine().registry());
        controller_ = scene().createObject("GameController")->addComponent<GameController>();
        layer_ = scene().createObject("LevelAccomplishedLayer");
        layer_->setActive(false);
        summary_ = layer_->addComponent<MissionSummary>();
        summary_->CompletionLines = {"KEYS CLEARED", "DECK GUN SILENCED", "QUIET WORK"};
        summary_->Title = textObject("Title");
        summary_->Details = textObject("Details");
        for (int i = 0; i < 3; ++i)
            summary_->Stars.push_back(textObject("Star" + std::to_string(i)));
    }
    ~MissionSummaryTest() override { Constants::restoreInitialValues(); }

    tw::GameObject* textObject(const std::string& name) {
        tw::GameObject* o = scene().createObject(name, &layer_->transform());
        o->addComponent<tw::TextMesh>();
        return o;
    }
    /// Plays mission `mission` to a win with `secondsLeft` on the countdown, then shows the layer.
    void winMission(int mission, float secondsLeft, float health) {
        Constants::LevelCount = mission;
        step(1); // level start: the mission row and its countdown
        Constants::TimeForWave = secondsLeft;
        Constants::playerHealth = health;
        controller_->NoofEnemySoldiersDestroyed = controller_->TargetNoOfEnemySoldiersDestroy;
        controller_->NoofEnemySoldiersDestroyedByHeadShot = controller_->TargetNoOfHeadShots;
        controller_->NoofHelisDestroyed = controller_->TargetNoOfHelisDestroy;
        engine().time().setTimeScale(1.0f);
        step(1); // the win is decided
        ASSERT_TRUE(Constants::IsLevelCompleted);
        layer_->setActive(true);
    }
    int starsShown() const {
        int n = 0;
        for (const auto& s : summary_->Stars)
            n += s->activeSelf() ? 1 : 0;
        return n;
    }
    std::string text(const tw::ObjectRef& o) const { return HudText::read(o); }

    GameController* controller_ = nullptr;
    tw::GameObject* layer_ = nullptr;
    MissionSummary* summary_ = nullptr;
};

TEST_F(MissionSummaryTest, TellsTheMissionsOwnLineAndWhatWasMadeOfWhatWasNeeded) {
    winMission(3, 415.0f, 400.0f); // mission 3: 540 s, 8 soldiers, 3 head shots
    EXPECT_EQ(text(summary_->Title), "QUIET WORK");
    EXPECT_EQ(text(summary_->Details), "KILLS 8/8   HEAD SHOTS 3 MADE / 3 NEEDED\nTIME USED 2:05   HEALTH 80%");
}

TEST_F(MissionSummaryTest, AMissionWithoutALineKeepsTheLayersTitle) {
    HudText::write(summary_->Title, "MISSION COMPLETE");
    winMission(4, 500.0f, 500.0f); // mission 4 has a helicopter
    EXPECT_EQ(text(summary_->Title), "MISSION COMPLETE");
    EXPECT_EQ(text(summary_->Details), "KILLS 5/5   HEAD SHOTS 0   HELICOPTERS 1/1\nTIME USED 0:40   HEALTH 100%");
}

TEST_F(MissionSummaryTest, StarsForHealthAndTimeLeft) {
    struct Case {
        float health, timeLeft;
        int stars;
    };
    for (const Case& c : {Case{1.0f, 1.0f, 3}, Case{0.5f, 1.0f / 3, 3}, Case{0.49f, 0.9f, 2}, Case{0.9f, 0.3f, 2},
                          Case{0.1f, 0.1f, 1}, Case{0.0f, 0.0f, 1}})
        EXPECT_EQ(MissionSummary::starsFor(c.health, c.timeLeft), c.stars) << c.health << " " << c.timeLeft;

    winMission(1, 20.0f, 250.0f); // 300 s mission: half the health, little time left
    EXPECT_EQ(starsShown(), 2);
}

// The coins line of the shipped win layers (the mission's and every operation's): the coins the stored total
// gained between the level start and the win, and the total. Missions award none, so only a rewarded video
// watched during the mission (here from a coin button, as the menus carry one) shows as earned.
class MissionCoinsTest : public tw::test::MenuFixture {
protected:
    void start(const std::string& sceneName, int coins) {
        engine().prefs().setInt(Constants::PLAYER_PREF_COINS, coins);
        engine().prefs().setInt(Constants::PLAYER_PREF_APP_REVIEW, 0); // the win layer, not the review prompt
        Constants::LevelCount = 1;
        engine().prefs().setInt(Constants::PLAYER_PREF_CURRENT_LEVEL_WEAPON, 1);
        open(sceneName);
        tap("StartMissionButton");
    }
    void watchRewardedVideo() {
        build(R"({"objects": [{"name": "CoinDisplay", "prefab": "CoinDisplay"}]})");
        step();
        scene().find("CoinDisplay")->getComponent<ADreward>()->Updatecoinbyad();
        step();
        stepSeconds(5.5); // to its end
        closeAd();
    }
    /// Meets every target and lets the result delay pass; the coins line then, "(no layer)" without one.
    std::string winAndReadCoins() {
        auto* gc = scene().find("GameController")->getComponent<GameController>();
        gc->NoofEnemySoldiersDestroyed = gc->TargetNoOfEnemySoldiersDestroy;
        gc->NoofEnemySoldiersDestroyedByHeadShot = gc->TargetNoOfHeadShots;
        gc->NoofHelisDestroyed = gc->TargetNoOfHelisDestroy;
        gc->NoofObjectsDestroyed = gc->TargetNoOfObjectsDestroy;
        gc->NoofGoalsReached = gc->TargetNoOfGoals;
        stepSeconds(1.5);
        tw::GameObject* hud = scene().find("HUD");
        tw::Transform* coins = hud ? hud->transform().find("LevelAccomplishedLayer/Coins") : nullptr;
        if (!coins || !coins->gameObject().activeInHierarchy())
            return "(no layer)";
        return HudText::read(tw::ObjectRef(&coins->gameObject()));
    }
};

TEST_F(MissionCoinsTest, ARewardedVideoWatchedDuringTheMissionShowsAsCoinsEarned) {
    initialise();
    for (const char* where : {"GamePlayPoliceBoat", "DeepPatrol"}) {
        start(where, 40);
        watchRewardedVideo();
        ASSERT_EQ(engine().prefs().getInt(Constants::PLAYER_PREF_COINS), 140) << where;
        EXPECT_EQ(winAndReadCoins(), "COINS EARNED +100   COIN TOTAL 140") << where;
    }
}

TEST_F(MissionCoinsTest, WithoutAVideoEveryWinLayerShowsNoneEarnedAndTheTotal) {
    for (const char* where :
         {"GamePlayPoliceBoat", "SkyWatch", "DroneRun", "DeepPatrol", "HarbourStrike", "StrikePost"}) {
        start(where, 40);
        EXPECT_EQ(winAndReadCoins(), "COINS EARNED 0   COIN TOTAL 40") << where;
    }
}

} // namespace
