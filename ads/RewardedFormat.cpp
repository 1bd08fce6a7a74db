/*
 * Hands an earned reward from the SDK's call-back to the main thread through an atomic flag.
 */
#include "ads/RewardedFormat.h"

#include "platform/ads/FullScreenAd.h"

void RewardedFormat::update() {
    // exchange() reads and clears in one step, so a report runs the action once.
    if (rewardFlag_->exchange(false) && RewardHandle)
        RewardHandle();
}

bool RewardedFormat::showRewarded(RewardAction reward) {
    if (!AdView)
        return false;
    RewardHandle = std::move(reward);
    auto flag = rewardFlag_;
    return showLoaded(true, [flag](const tw::AdReward&) { flag->store(true); });
}
