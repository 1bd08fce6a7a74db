/*
 * The browsed mission lives in the shared Constants::LevelCount, numbered from 1; start sets it
 * from the stored progress and browse moves it. levelsUnlocked is read once, at start, and both
 * the lock picture and the select operation compare the browsed mission with it. After handling
 * tagged presses, update copies the browsed mission's countdown and weapon out every frame, so
 * they are in place before the mission scene loads. Selecting an unlocked mission shows the
 * loading view and leaves the scene change to a routine.
 */
#include "screens/ChangeMissionScript.h"

#include <algorithm>

#include "ads/AdsManagerWrapper.h"
#include "core/Constants.h"
#include "platform/core/Log.h"
#include "platform/anim/Animation.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "screens/MenuHelpers.h"
#include "screens/ScreenTap.h"

namespace {
// Turns a mission number into its list entry: mission 1 is index 0, mission 10 index 9. A list too
// short for the mission gives null, and the callers then leave the present picture alone. The
// pointer leads into the list itself, so it holds only until the list changes.
const tw::SpriteRef* entry(const std::vector<tw::SpriteRef>& list, int mission) {
    if (mission < 1 || mission > int(list.size()))
        return nullptr;
    return &list[size_t(mission - 1)];
}
} // namespace

void ChangeMissionScript::clickSound() {
    menu::playOnce(*this, ButtonClickSound);
}

void ChangeMissionScript::start() {
    // The half-second wait before a mission loads counts game time, so it needs a running clock.
    engine().time().setTimeScale(1.0f);
    menu::showSprite(Back, BackButtonSprite);
    menu::showSprite(LeftButton, LeftButtonSprite);
    menu::showSprite(RightButton, RightButtonSprite);
    menu::showSprite(StartMission, StartMissionSprite);
    // At least 1, so mission 1 is never locked. A stored 11 stays 11 here while LevelCount becomes
    // 10, and since 10 > 11 is false no lock shows.
    levelsUnlocked = std::max(1, engine().prefs().getInt(Constants::PLAYER_PREF_LEVELS_UNLOCKED, 1));
    // Past the last mission the screen opens on mission 10; every mission is unlocked then.
    Constants::LevelCount = std::clamp(levelsUnlocked, 1, kMissions);
    tw::Log::debug("Level count " + std::to_string(Constants::LevelCount));
    showMission();
}

void ChangeMissionScript::showMission() {
    if (const tw::SpriteRef* n = entry(LevelNumberImage, Constants::LevelCount))
        menu::showSprite(levelNoImage, *n);
    if (const tw::SpriteRef* p = entry(LevelImages, Constants::LevelCount))
        menu::showSprite(levelImage, *p);
}

void ChangeMissionScript::browse(int step, bool pressedPicture) {
    clickSound();
    int m = Constants::LevelCount + step;
    // Wraps at both ends: from 10 a step of +1 gives 11, which becomes 1; from 1 a step of -1
    // gives 0, which becomes 10. Locked missions can be browsed to; only selecting them is
    // refused.
    if (m > kMissions)
        m = 1;
    if (m < 1)
        m = kMissions;
    Constants::LevelCount = m;
    // True for presses on the tagged colliders, false for the operations called by message.
    if (pressedPicture) {
        if (step > 0)
            menu::showSprite(RightButton, RightButtonPressedSprite);
        else
            menu::showSprite(LeftButton, LeftButtonPressedSprite);
    }
    showMission();
    if (tw::GameObject* li = levelImage.get())
        if (auto* anim = li->getComponent<tw::Animation>())
            anim->play(step > 0 ? "levelImageAnim" : "levelImageAnimEnd");
}

void ChangeMissionScript::update() {
    // Set before this frame's press is handled, so after browsing by a press the lock follows on
    // the next frame.
    menu::setActive(LockImage, Constants::LevelCount > levelsUnlocked);
    if (std::optional<tw::RaycastHit> hit = ScreenTap::pressHit(tw::Camera::main(engine()))) {
        tw::GameObject& o = hit->gameObject();
        tw::Log::debug(o.tag());
        if (o.compareTag("RightButton")) {
            browse(+1, true);
        } else if (o.compareTag("LeftButton")) {
            browse(-1, true);
        } else if (o.compareTag("BackToMainMenu")) {
            clickSound();
            menu::showSprite(Back, BackButtonPressedSprite);
            engine().scenes().loadScene("MainMenuScene");
        } else if (o.compareTag("OkButton")) {
            clickSound();
            menu::showSprite(OKButton, OkButtonPressedSprite);
            menu::setActive(PreviousLevelUnlockScreen, false);
        }
    }
    int m = Constants::LevelCount;
    // Guards the table indexes, since LevelCount is shared state. Mission 7 reads index 6: 1120
    // seconds and weapon 1.
    if (m >= 1 && m <= kMissions) {
        Constants::TimeForWave = kTimeForWave[size_t(m - 1)];
        engine().prefs().setInt(Constants::PLAYER_PREF_CURRENT_LEVEL_WEAPON, kWeapon[size_t(m - 1)]);
    }
}

void ChangeMissionScript::RightButtonClick() {
    browse(+1, false);
}

void ChangeMissionScript::LeftButtonCllick() {
    browse(-1, false);
}

void ChangeMissionScript::SelectButtonCLick() {
    clickSound();
    menu::showSprite(StartMission, StartMissionPressedSprite);
    // A locked mission stops here, with the unlock notice shown and no scene load started.
    if (Constants::LevelCount > levelsUnlocked) {
        menu::setActive(PreviousLevelUnlockScreen, true);
        return;
    }
    menu::setActive(LoadingView, true);
    startRoutine(LoadMissionAfterDelay());
    // The ad is optional: without an instance, the routine started above still loads the mission.
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance)
        ads->ShowInterstitial();
}

tw::Routine ChangeMissionScript::LoadMissionAfterDelay() {
    co_await tw::wait(0.5f);
    engine().scenes().loadScene("GamePlayPoliceBoat");
}

// Unlike a press on the collider tagged "BackToMainMenu", this also shows the loading view.
void ChangeMissionScript::BackButtonClcik() {
    clickSound();
    menu::showSprite(Back, BackButtonPressedSprite);
    menu::setActive(LoadingView, true);
    engine().scenes().loadScene("MainMenuScene");
}

void ChangeMissionScript::registerType(tw::TypeRegistry& registry) {
    registry.add<ChangeMissionScript>("ChangeMissionScript")
        .field("LoadingView", &ChangeMissionScript::LoadingView)
        .field("StartMission", &ChangeMissionScript::StartMission)
        .field("Back", &ChangeMissionScript::Back)
        .field("LeftButton", &ChangeMissionScript::LeftButton)
        .field("RightButton", &ChangeMissionScript::RightButton)
        .field("OKButton", &ChangeMissionScript::OKButton)
        .field("StartMissionSprite", &ChangeMissionScript::StartMissionSprite)
        .field("StartMissionPressedSprite", &ChangeMissionScript::StartMissionPressedSprite)
        .field("BackButtonSprite", &ChangeMissionScript::BackButtonSprite)
        .field("BackButtonPressedSprite", &ChangeMissionScript::BackButtonPressedSprite)
        .field("LeftButtonSprite", &ChangeMissionScript::LeftButtonSprite)
        .field("LeftButtonPressedSprite", &ChangeMissionScript::LeftButtonPressedSprite)
        .field("RightButtonSprite", &ChangeMissionScript::RightButtonSprite)
        .field("RightButtonPressedSprite", &ChangeMissionScript::RightButtonPressedSprite)
        .field("OkButtonPressedSprite", &ChangeMissionScript::OkButtonPressedSprite)
        .field("LockImage", &ChangeMissionScript::LockImage)
        .field("PreviousLevelUnlockScreen", &ChangeMissionScript::PreviousLevelUnlockScreen)
        .field("levelNoImage", &ChangeMissionScript::levelNoImage)
        .field("levelImage", &ChangeMissionScript::levelImage)
        .field("LevelNumberImage", &ChangeMissionScript::LevelNumberImage)
        .field("LevelImages", &ChangeMissionScript::LevelImages)
        .field("ButtonClickSound", &ChangeMissionScript::ButtonClickSound)
        .property("levelsUnlocked", &ChangeMissionScript::unlocked, &ChangeMissionScript::setUnlockedIgnored)
        .message("LeftButtonCllick", &ChangeMissionScript::LeftButtonCllick)
        .message("RightButtonClick", &ChangeMissionScript::RightButtonClick)
        .message("SelectButtonCLick", &ChangeMissionScript::SelectButtonCLick)
        .message("BackButtonClcik", &ChangeMissionScript::BackButtonClcik);
}
