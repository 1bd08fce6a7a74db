/*
 * Builds the texts and the star row of the win layer. onEnable pulls the counters and win-time
 * figures from the level controller and the health from Constants, then passes plain values to the
 * static functions, which keep no state and can be called alone. The fractions worked out there
 * feed both the details text and the star count, so the two agree on health.
 */
#include "screens/MissionSummary.h"

#include <algorithm>
#include <cmath>

#include "core/Constants.h"
#include "core/GameController.h"
#include "core/HudText.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace {

constexpr float kHealthStarFraction = 0.5f;   // of the full health left at the win
constexpr float kTimeStarFraction = 1.0f / 3; // of the countdown left at the win
constexpr int kMaxStars = 3;

// Minutes are not padded, seconds are: 65 gives "1:05" and 85 gives "1:25". The input must not be
// negative, which detailsFor ensures.
std::string clock(int seconds) {
    const int s = seconds % 60;
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

std::string madeOfNeeded(int made, int needed) {
    return std::to_string(made) + "/" + std::to_string(needed);
}

} // namespace

// Both limits are inclusive. Health 0.5 with 0.2 of the time left gives 2 stars; health 0.4 with
// 0.2 left gives the single star for winning.
int MissionSummary::starsFor(float healthFraction, float timeLeftFraction) {
    int stars = 1;
    if (healthFraction >= kHealthStarFraction)
        ++stars;
    if (timeLeftFraction >= kTimeStarFraction)
        ++stars;
    return std::min(stars, kMaxStars);
}

std::string MissionSummary::detailsFor(const GameController& gc, int secondsUsed, float healthFraction) {
    std::string counts = "KILLS " + madeOfNeeded(gc.NoofEnemySoldiersDestroyed, gc.TargetNoOfEnemySoldiersDestroy);
    // Head shots spell out made and needed only where the mission asks for them; elsewhere they are a tally.
    if (gc.TargetNoOfHeadShots > 0)
        counts += "   HEAD SHOTS " + std::to_string(gc.NoofEnemySoldiersDestroyedByHeadShot) + " MADE / " +
                  std::to_string(gc.TargetNoOfHeadShots) + " NEEDED";
    else
        counts += "   HEAD SHOTS " + std::to_string(gc.NoofEnemySoldiersDestroyedByHeadShot);
    // A target of 0 means the mission does not ask for this kind, so its part is dropped rather
    // than shown as "0/0".
    if (gc.TargetNoOfHelisDestroy > 0)
        counts += "   HELICOPTERS " + madeOfNeeded(gc.NoofHelisDestroyed, gc.TargetNoOfHelisDestroy);
    if (gc.TargetNoOfObjectsDestroy > 0)
        counts += "   TARGETS " + madeOfNeeded(gc.NoofObjectsDestroyed, gc.TargetNoOfObjectsDestroy);
    if (gc.TargetNoOfGoals > 0)
        counts += "   GOALS " + madeOfNeeded(gc.NoofGoalsReached, gc.TargetNoOfGoals);
    // Clamped before rounding, so the text stays within 0 to 100: 0.456 shows as 46%, 1.2 as 100%.
    const int healthPercent = int(std::lround(std::clamp(healthFraction, 0.0f, 1.0f) * 100.0f));
    return counts + "\nTIME USED " + clock(std::max(secondsUsed, 0)) + "   HEALTH " + std::to_string(healthPercent) + "%";
}

// Only a gain gets a plus sign; zero stands bare and a negative number brings its own minus.
std::string MissionSummary::coinsFor(int earned, int total) {
    return "COINS EARNED " + std::string(earned > 0 ? "+" : "") + std::to_string(earned) + "   COIN TOTAL " +
           std::to_string(total);
}

void MissionSummary::onEnable() {
    tw::GameObject* holder = engine().scene().find("GameController");
    const GameController* gc = holder ? holder->getComponent<GameController>() : nullptr;
    if (!gc) {
        tw::Log::debug("MissionSummary: no level controller on \"GameController\"; nothing to tell");
        return;
    }
    // LevelCount counts from 1 and the list from 0, so mission 3 reads entry 2. A count of 0 gives
    // -1, which the range check below turns into a log line; the remaining texts are still
    // written.
    const int index = gc->isOperation() ? 0 : Constants::LevelCount - 1;
    if (index >= 0 && index < int(CompletionLines.size()))
        HudText::write(Title, CompletionLines[size_t(index)]);
    else
        tw::Log::debug("MissionSummary: no completion line for mission " + std::to_string(Constants::LevelCount));

    // A full health of 0 or less counts as no health left, which avoids the division and withholds
    // the health star.
    const float health = Constants::playerTotalHealth > 0 ? Constants::playerHealth / Constants::playerTotalHealth : 0;
    const int used = gc->secondsUsedAtWin();
    HudText::write(Details, detailsFor(*gc, used, health));
    if (Coins.get())
        HudText::write(Coins, coinsFor(gc->coinsEarnedAtWin(), gc->coinsAtWin()));

    const float countdown = gc->countdownSeconds();
    // With a 180 s countdown and 90 s used this is 0.5, enough for the time star. Running over
    // gives a negative fraction and no countdown gives 0; neither earns it.
    const float timeLeft = countdown > 0 ? (countdown - float(used)) / countdown : 0.0f;
    const int stars = starsFor(health, timeLeft);
    // Sets every star both ways, so stars left on from an earlier showing are switched off. With 2
    // earned, entries 0 and 1 show.
    for (size_t i = 0; i < Stars.size(); ++i)
        if (tw::GameObject* star = Stars[i].get())
            star->setActive(int(i) < stars);
}

void MissionSummary::registerType(tw::TypeRegistry& registry) {
    registry.add<MissionSummary>("MissionSummary")
        .field("CompletionLines", &MissionSummary::CompletionLines)
        .field("Title", &MissionSummary::Title)
        .field("Details", &MissionSummary::Details)
        .field("Coins", &MissionSummary::Coins)
        .field("Stars", &MissionSummary::Stars);
}
