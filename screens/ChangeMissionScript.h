#pragma once
// The mission-selection screen: browses the ten missions with the arrows (wrapping), shows the mission's
// number and picture with a lock over missions not yet unlocked, keeps the browsed mission's countdown and
// weapon, and starts the mission scene. Presses (ray through the main camera) on colliders tagged
// "RightButton", "LeftButton", "BackToMainMenu" and "OkButton" are handled here; the other controls call
// the public operations.
//
// After the last mission the stored "levels_unlocked" is above 10: the screen then opens on mission 10
// and shows every mission unlocked (the stored value is left as it is).
#include <array>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

class ChangeMissionScript : public tw::Behaviour {
public:
    static constexpr int kMissions = 10;
    /// Countdown seconds per mission (1..10).
    static constexpr std::array<float, kMissions> kTimeForWave{300, 540, 540, 540, 660, 900, 1120, 900, 900, 900};
    /// Stored "current_weapon" per mission: 1 sniper rifle, 0 machine gun.
    static constexpr std::array<int, kMissions> kWeapon{1, 0, 1, 0, 1, 0, 1, 0, 0, 0};

    tw::ObjectRef LoadingView;
    tw::ObjectRef StartMission;
    tw::ObjectRef Back;
    tw::ObjectRef LeftButton;
    tw::ObjectRef RightButton;
    tw::ObjectRef OKButton;
    tw::SpriteRef StartMissionSprite;
    tw::SpriteRef StartMissionPressedSprite;
    tw::SpriteRef BackButtonSprite;
    tw::SpriteRef BackButtonPressedSprite;
    tw::SpriteRef LeftButtonSprite;
    tw::SpriteRef LeftButtonPressedSprite;
    tw::SpriteRef RightButtonSprite;
    tw::SpriteRef RightButtonPressedSprite;
    tw::SpriteRef OkButtonPressedSprite;
    tw::ObjectRef LockImage;
    tw::ObjectRef PreviousLevelUnlockScreen;
    tw::ObjectRef levelNoImage;
    tw::ObjectRef levelImage;
    std::vector<tw::SpriteRef> LevelNumberImage; // per mission, index mission - 1
    std::vector<tw::SpriteRef> LevelImages;
    tw::AudioClipRef ButtonClickSound;

    void start() override;
    void update() override;

    void LeftButtonCllick();
    void RightButtonClick();
    void SelectButtonCLick();
    void BackButtonClcik();
    tw::Routine LoadMissionAfterDelay();

    int unlocked() const { return levelsUnlocked; }
    void setUnlockedIgnored(int) {}

    static void registerType(tw::TypeRegistry& registry);

private:
    void browse(int step, bool pressedPicture);
    void showMission();
    void clickSound();

    int levelsUnlocked = 1;
};
