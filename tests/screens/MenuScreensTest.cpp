/*
 * Walks through the loading screen and the main menu as a player would and checks the bar, the
 * progress keys, the exit dialog, the ways to the selection screen and the links. Outcomes are
 * read from sprites, texts, preferences, the active scene's name, the ads manager and a recorder
 * of opened links. The tests with ads keep a fixed order: open the screen, call initialise(),
 * press the button, step a frame so that the interstitial is up, close it, and only then wait for
 * what follows.
 */
#include <gtest/gtest.h>

#include "ads/AdsManagerWrapper.h"
#include "ads/BannerAd.h"
#include "core/Constants.h"
#include "platform/ads/MobileAds.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/device/UrlLauncher.h"
#include "platform/render/text/TextMesh.h"
#include "platform/render/sprites/SpriteRenderer.h"
#include "platform/render/gui/UISlider.h"
#include "screens/LoadingScript.h"
#include "support/MenuFixture.h"

namespace tw::test {
namespace {

class MenuScreensTest : public MenuFixture {
protected:
    bool shown(const std::string& name) {
        // findAny() returns inactive objects too, so the hierarchy check decides: an object under
        // a hidden parent counts as not shown.
        GameObject* o = scene().findAny(name);
        return o && o->activeInHierarchy();
    }
    // A missing object or one without a sprite gives an empty name, so a comparison fails instead
    // of crashing.
    std::string picture(const std::string& name) {
        GameObject* o = scene().findAny(name);
        auto* r = o ? o->getComponent<SpriteRenderer>() : nullptr;
        return r ? r->sprite.name : "";
    }
    int scene_() { return engine().scenes().activeSceneIndex(); }
};

// The blocks pulse 0, 1, 2, 0 ... every half second: each grows for 0.5 s, then shrinks for 1 s; the
// main menu follows after 5 s whatever the pulse is doing.
TEST_F(MenuScreensTest, LoadingScreenPulsesItsBlocksInTurnAndOpensTheMainMenuAfterFiveSeconds) {
    open("Loading");
    LoadingScript& loading = *scene().find("LoadingBlocks")->getComponent<LoadingScript>();
    Transform& block0 = scene().find("LoadingBlocks/Block0")->transform();
    std::vector<int> order{loading.currentBlock()};
    float peak = 0;
    for (int i = 0; i < 8; ++i) {
        // Thirty frames are half a second, one beat of the pulse, so each round ends with one
        // reading of the current block.
        for (int f = 0; f < 30; ++f) {
            step();
            // Only the first second counts: it holds block 0's growth and the start of its
            // shrinking, and ends before its next turn at 1.5 s.
            if (i < 2)
                peak = std::max(peak, block0.localScale().x);
        }
        order.push_back(loading.currentBlock());
    }
    // The reading taken straight after opening is already 1, so the nine readings make three full
    // turns of 1, 2, 0.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1, 2, 0, 1, 2, 0}));
    EXPECT_GT(peak, 1.2f);
    EXPECT_LT(peak, 1.45f);
    EXPECT_EQ(block0.localScale().z, 1.0f);
    stepSeconds(0.9); // 4.9 s in
    EXPECT_EQ(engine().scenes().activeSceneName(), "Loading");
    stepSeconds(0.2);
    EXPECT_EQ(engine().scenes().activeSceneName(), "MainMenu");
}

// The bar and its percentage follow the pictures readied for the next screens, a few a frame, never going
// back, and say READY once every picture the menu, selection and operations screens name is in the library.
TEST_F(MenuScreensTest, LoadingScreenBarFollowsThePicturesReadiedForTheNextScreens) {
    open("Loading");
    LoadingScript& loading = *scene().find("LoadingBlocks")->getComponent<LoadingScript>();
    Transform& fill = scene().find("ProgressBar/Fill")->transform();
    auto text = [&] { return scene().find("LoadingText")->getComponent<TextMesh>()->text; };
    const float full = 1.0f;
    EXPECT_LT(loading.progress(), 0.1f) << "the first frame readies only a few";
    EXPECT_EQ(text().rfind("LOADING ", 0), 0u);
    EXPECT_NEAR(fill.localScale().x, full * loading.progress(), 1e-5f);

    float last = 0.0f;
    int frames = 0;
    bool sawPart = false;
    // The frame limit ends the loop if progress stalls, so the check after it fails instead of the
    // test hanging.
    while (loading.progress() < 1.0f && frames < 600) {
        step();
        ++frames;
        EXPECT_GE(loading.progress(), last);
        last = loading.progress();
        EXPECT_NEAR(fill.localScale().x, full * last, 1e-5f);
        // Remembers whether the percentage was ever seen between 0.2 and 0.8. A bar that jumped
        // from nearly empty to nearly full would reach 1 but fail on this.
        sawPart = sawPart || (last > 0.2f && last < 0.8f && text().rfind("LOADING ", 0) == 0);
    }
    EXPECT_EQ(loading.progress(), 1.0f);
    EXPECT_TRUE(sawPart) << "the percentage moves through the work";
    EXPECT_GT(frames, 10) << "a few pictures a frame, not all at once";
    EXPECT_EQ(text(), "READY");
    EXPECT_EQ(engine().scenes().activeSceneName(), "Loading") << "the menu still follows after 5 s";

    // What was readied is what the next screens show: the menu's background and the selection's arrows.
    const std::string scenes = std::string(TIDEWATCH_SOURCE_DIR) + "/content/scenes/";
    const std::vector<std::string> known = {"ui_menu_background", "ui_arrow_left", "logo", "unused_picture"};
    // Of the known pictures, only those the given scenes name come back. "unused_picture" is known
    // but expected in no scene, which shows that the list is filtered and not just copied.
    const std::vector<std::string> named =
        LoadingScript::spritesOf({scenes + "MainMenu.json", scenes + "LevelSelectionNew.json", scenes + "nowhere.json"}, known);
    EXPECT_NE(std::find(named.begin(), named.end(), "ui_menu_background"), named.end());
    EXPECT_EQ(std::find(named.begin(), named.end(), "unused_picture"), named.end());
    EXPECT_EQ(std::count(named.begin(), named.end(), "ui_menu_background"), 1) << "each once";
}

TEST_F(MenuScreensTest, MainMenuWritesTheProgressKeysOnAFreshStartAndKeepsThemOnTheNext) {
    // The state of a mission left halfway: these flags and the time scale outlive a scene, so the
    // menu has to reset them itself.
    Constants::isGamePaused = Constants::isGameOver = Constants::IsLevelCompleted = true;
    engine().time().setTimeScale(0.0f);
    open("MainMenu");
    Prefs& p = engine().prefs();
    // The -1 fallbacks would show a key that was never written, so these prove that the menu
    // stores its starting values.
    EXPECT_EQ(p.getInt("levels_unlocked", -1), 1);
    EXPECT_EQ(p.getInt("app_review", -1), 0);
    EXPECT_EQ(p.getInt("current_level", -1), 1);
    EXPECT_EQ(engine().time().timeScale(), 1.0f);
    EXPECT_FALSE(Constants::isGamePaused || Constants::isGameOver || Constants::IsLevelCompleted);
    EXPECT_FALSE(shown("Loading_"));
    UISlider* slider = scene().findAny("LoadingBar")->getComponent<UISlider>();
    EXPECT_EQ(slider->value, slider->maxValue);

    p.setInt("levels_unlocked", 4);
    p.setInt("app_review", 2);
    p.setInt("current_level", 5);
    open("MainMenuScene");
    EXPECT_EQ(p.getInt("levels_unlocked"), 4);
    EXPECT_EQ(p.getInt("app_review"), 2);
    // Unlike the other two keys, the current level goes back to 1 on every opening of the menu, so
    // the stored 5 is lost.
    EXPECT_EQ(p.getInt("current_level"), 1);
}

TEST_F(MenuScreensTest, ExitThenNoPutsTheMenuBackAndExitThenYesQuitsWithTheBannerUp) {
    open("MainMenu");
    initialise();
    ASSERT_TRUE(manager()._banner->IsShowing()); // the top banner of the menu
    tap("Exitbutton");
    // The interstitial comes up in the frame after the tap. The exit dialog follows only once the
    // ad is closed and a moment has passed.
    step();
    EXPECT_EQ(showing(), "interstitial");
    closeAd();
    stepSeconds(0.5);
    EXPECT_TRUE(shown("ExitBackGround"));
    // Negating the whole "or" demands that all three buttons are hidden, not just one of them.
    EXPECT_FALSE(shown("PlayButton") || shown("MoreApps") || shown("Exitbutton"));
    EXPECT_TRUE(manager()._rectBanner->IsShowing());
    EXPECT_EQ(manager()._rectBanner->AdView->position(), AdPosition::BottomRight);

    tap("ExitNoButton");
    EXPECT_FALSE(manager()._rectBanner->IsShowing());
    EXPECT_FALSE(shown("ExitBackGround"));
    EXPECT_TRUE(shown("PlayButton") && shown("MoreApps") && shown("Exitbutton"));
    EXPECT_FALSE(engine().quitRequested());

    // The way to the dialog is taken a second time, so Yes is also tried after an earlier No has
    // put the menu back.
    tap("Exitbutton");
    step();
    closeAd();
    stepSeconds(0.5);
    tap("ExitYesButton");
    // Quitting is only a request that the engine records, so the test can go on and see that both
    // banners are still up.
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_TRUE(manager()._rectBanner->IsShowing());
    EXPECT_TRUE(manager()._banner->IsShowing());
}

// The play operation (for on-screen controls): the loading overlay and an interstitial at once, the
// selection screen two seconds of game time later.
TEST_F(MenuScreensTest, PlayOperationShowsLoadingAndAnInterstitialThenTheSelectionTwoSecondsLater) {
    open("MainMenu");
    initialise();
    // Sent as a message because a tap on PlayButton takes another way: it opens the selection
    // screen at once, as the next test shows.
    scene().find("MainMenu")->sendMessage("PlayButtonClick");
    EXPECT_TRUE(shown("Loading_"));
    step();
    EXPECT_EQ(showing(), "interstitial");
    closeAd();
    // At half speed two seconds of game time take four real ones. After 3.8 s about 1.9 have
    // passed and the menu is still there; 0.4 s later it is about 2.1 and the selection is open.
    engine().time().setTimeScale(0.5f);
    stepSeconds(3.8);
    EXPECT_EQ(engine().scenes().activeSceneName(), "MainMenu");
    stepSeconds(0.4);
    EXPECT_EQ(engine().scenes().activeSceneName(), "LevelSelectionNew");
}

TEST_F(MenuScreensTest, PlayAndMoreAppsAreFoundByTagAndTheBackKeyDoesNothing) {
    open("MainMenu");
    engine().input().keyEvent("escape", true);
    step();
    engine().input().keyEvent("escape", false);
    step();
    EXPECT_EQ(engine().scenes().activeSceneName(), "MainMenu");
    EXPECT_FALSE(engine().quitRequested());

    tap("MoreApps");
    EXPECT_EQ(picture("MoreApps"), "ui_btn_more_apps_pressed");
    // Comparing the whole list also proves that the tap opened one page and not several.
    EXPECT_EQ(opened->opened(),
              std::vector<std::string>{"https://play.google.com/store/apps/developer?id=Tidewatch+Games"});
    tap("PlayButton");
    EXPECT_EQ(engine().scenes().activeSceneName(), "LevelSelectionNew");
}

// A link that does not open says so on the screen for three seconds: the system could not open it (no
// browser), or the address is one the game refuses to hand on.
TEST_F(MenuScreensTest, ALinkThatDoesNotOpenSaysSoOnTheScreen) {
    // Stands in for a system that cannot open any page: each launch reports failure.
    struct Failing : UrlLauncher {
        bool launch(const std::string&) override { return false; }
    };
    open("MainMenu");
    // The note starts inactive and scene().find() would pass over it, so it is reached as a child
    // of its active parent.
    Transform* noteAt = scene().find("LinkFailureNote")->transform().find("Note");
    ASSERT_NE(noteAt, nullptr);
    GameObject* note = &noteAt->gameObject();
    EXPECT_FALSE(note->activeSelf());
    tap("MoreApps"); // opens: nothing to say
    EXPECT_FALSE(note->activeSelf());

    Device::of(engine()).setLauncher(std::make_shared<Failing>());
    tap("MoreApps");
    step();
    ASSERT_TRUE(note->activeSelf());
    EXPECT_EQ(note->getComponent<TextMesh>()->text, "Could not open the page: the system could not open it.");
    // Just past the three seconds, so the note must have hidden itself and the next failure has to
    // bring it up afresh.
    stepSeconds(3.1);
    EXPECT_FALSE(note->activeSelf());

    // The recorder goes back in before the refused address is tried. The one entry counted at the
    // end is from the first tap, which shows that the refused address never reached the launcher.
    Device::of(engine()).setLauncher(opened);
    EXPECT_FALSE(Device::of(engine()).openUrl("file:///etc/passwd"));
    step(2);
    ASSERT_TRUE(note->activeSelf());
    EXPECT_EQ(note->getComponent<TextMesh>()->text, "Could not open the page: not an address the game opens.");
    EXPECT_EQ(opened->opened().size(), 1u);
}

} // namespace
} // namespace tw::test
