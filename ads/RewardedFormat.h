#pragma once
// The rewarded full-screen formats (rewarded video, rewarded interstitial). The SDK's earned-reward
// call-back (on the ad thread) only sets a flag; the format's update turns the flag into the caller's
// reward action on the main thread, in the frame after the report. An ad closed before the reward was
// earned runs nothing.
#include <atomic>
#include <memory>

#include "ads/FullScreenFormat.h"

class RewardedFormat : public FullScreenFormat {
public:
    RewardAction RewardHandle; // the caller's reward for the ad being shown

    void update() override;
    /// The SDK reported the reward and it has not been delivered yet.
    bool isRewarded() const { return rewardFlag_->load(); }

protected:
    using FullScreenFormat::FullScreenFormat;

    /// Shows the loaded ad, if there is one, for `reward` (which becomes RewardHandle); answers whether
    /// there was one.
    bool showRewarded(RewardAction reward);

private:
    // Shared with the SDK's call-back, which may run after this component is gone.
    std::shared_ptr<std::atomic<bool>> rewardFlag_ = std::make_shared<std::atomic<bool>>(false);
};
