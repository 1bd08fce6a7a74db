#include <gtest/gtest.h>

#include "core/Constants.h"
#include "core/GameGlobals.h"
#include "core/GameController.h"
#include "platform/device/UrlLauncher.h"
#include "platform/render/gui/Gui.h"
#include "platform/render/Render.h"
#include "platform/render/RenderService.h"
#include "screens/RateUsDialog.h"
#include "support/MenuFixture.h"

namespace tw::test {
namespace {

// An owner that draws the dialog in every GUI pass, as the dialog asks.
class DialogOwner : public Behaviour {
public:
    std::unique_ptr<RateUsDialog> dialog;
    void onGui() override {
        if (dialog)
            dialog->Draw();
    }
};

class ReviewAndRateTest : public MenuFixture {
protected:
    // A mission's result layers: the level controller, the level-complete layer and the review layer
    // (the game's prefab), wired the way a mission scene wires them.
    void buildResultLayers() {
        build(R"({"objects": [
            {"name": "HUDCamera", "tag": "HUDCamera", "layer": "HUD", "transform": {"position": [0, 0, -10]},
             "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 3.6, "cullingMask": 256}]},
            {"name": "GameController", "components": [{"type": "GameController",
                "AppReviewLayer": "AppReviewLayer", "LevelAccomplishedLayer": "LevelAccomplishedLayer"}]},
            {"name": "LevelAccomplishedLayer", "layer": "HUD", "active": false},
            {"name": "AppReviewLayer", "prefab": "AppReviewLayer", "active": false,
             "components": [{"type": "AppReviewLayerScript", "HUDCamera": "HUDCamera", "AppReviewLayer": "AppReviewLayer",
                             "LevelaccomplishedLayer": "LevelAccomplishedLayer"}]}]})");
        step();
    }
    GameController& controller() { return *scene().find("GameController")->getComponent<GameController>(); }
    bool shown(const std::string& name) { return scene().findAny(name)->activeSelf(); }
    /// A win of the highest open mission, as the level flow ends it; the layers are hidden again after.
    std::string win() {
        Constants::LevelCount = engine().prefs().getInt("levels_unlocked", 1);
        controller().StartNewLevel();
        step();
        return shown("AppReviewLayer") ? "review" : (shown("LevelAccomplishedLayer") ? "complete" : "none");
    }
    void dismiss(const char* button) {
        tap(button);
        EXPECT_FALSE(shown("AppReviewLayer"));
        EXPECT_TRUE(shown("LevelAccomplishedLayer"));
        scene().findAny("LevelAccomplishedLayer")->setActive(false);
    }
};

TEST_F(ReviewAndRateTest, ReviewLayerOnEveryThirdWinUntilThePlayerRatesForTheRestOfTheRun) {
    engine().prefs().setInt("levels_unlocked", 1);
    engine().prefs().setInt("app_review", 0);
    buildResultLayers();
    EXPECT_EQ(win(), "complete");
    scene().findAny("LevelAccomplishedLayer")->setActive(false);
    EXPECT_EQ(win(), "complete");
    scene().findAny("LevelAccomplishedLayer")->setActive(false);
    ASSERT_EQ(win(), "review");
    dismiss("CloseButton");
    EXPECT_TRUE(opened->opened().empty());
    win();
    scene().findAny("LevelAccomplishedLayer")->setActive(false);
    win();
    scene().findAny("LevelAccomplishedLayer")->setActive(false);
    ASSERT_EQ(win(), "review"); // the sixth
    dismiss("FeedBack");
    ASSERT_EQ(opened->opened().size(), 1u);
    EXPECT_EQ(opened->opened()[0].rfind("mailto:feedback@tidewatch.example.com?subject=Tidewatch", 0), 0u);
    EXPECT_FALSE(Constants::isappreviewed);

    for (int i = 0; i < 2; ++i) {
        win();
        scene().findAny("LevelAccomplishedLayer")->setActive(false);
    }
    ASSERT_EQ(win(), "review");
    dismiss("ReviewButton");
    EXPECT_TRUE(Constants::isappreviewed);
    EXPECT_EQ(opened->opened().back(), "https://play.google.com/store/apps/details?id=com.tidewatch.game&hl=en");
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(win(), "complete") << "win " << i;
        scene().findAny("LevelAccomplishedLayer")->setActive(false);
    }
    // A new run of the app counts again.
    resetGameGlobals();
    EXPECT_FALSE(Constants::isappreviewed);
}

TEST_F(ReviewAndRateTest, RateDialogIsCentredAndItsButtonsSitWhereTheReferenceLayoutPutsThem) {
    engine().screen().width = 800;
    engine().screen().height = 480;
    installRender(engine());
    RateUsDialog dialog;
    EXPECT_EQ(dialog.dialogRect(), (Rect{200, 120, 400, 240}));
    EXPECT_EQ(dialog.sureButtonRect().x, 209.99998f);
    EXPECT_EQ(dialog.sureButtonRect().y, 305.0f);
    EXPECT_EQ(dialog.laterButtonRect().x, 450.0f);
    EXPECT_EQ(dialog.laterButtonRect().y, 305.0f);
    EXPECT_EQ(dialog.sureButtonRect().width, 150.0f); // the pressed skin's picture, 150 x 56 reference pixels
    EXPECT_EQ(dialog.sureButtonRect().height, 56.0f);
}

// The owner draws it in its GUI pass; a press and release on a button raises that button's event and
// nothing else, and the dialog stays up for the owner to hide.
TEST_F(ReviewAndRateTest, RateDialogButtonsRaiseTheirEventsAndTheDialogStaysUp) {
    installRender(engine());
    auto* owner = scene().createObject("Owner")->addComponent<DialogOwner>();
    owner->dialog = std::make_unique<RateUsDialog>();
    RateUsDialog& dialog = *owner->dialog;
    int sure = 0, later = 0;
    int id = dialog.subscribeSure([&] { ++sure; });
    dialog.subscribeLater([&] { ++later; });
    dialog.Show();
    auto press = [&](const Rect& r) {
        glm::vec2 p{r.x + r.width / 2, float(engine().screen().height) - (r.y + r.height / 2)};
        for (bool down : {true, false}) {
            engine().input().mouseButtonEvent(0, down, p);
            step();
            engine().gui();
        }
    };
    press(dialog.laterButtonRect());
    EXPECT_EQ(later, 1);
    EXPECT_EQ(sure, 0);
    EXPECT_TRUE(dialog.isShown);
    press(dialog.sureButtonRect());
    EXPECT_EQ(sure, 1);
    dialog.unsubscribeSure(id);
    press(dialog.sureButtonRect());
    EXPECT_EQ(sure, 1);
    dialog.Hide();
    press(dialog.laterButtonRect());
    EXPECT_EQ(later, 1);
}

} // namespace
} // namespace tw::test
