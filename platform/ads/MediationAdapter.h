#pragma once
#include <atomic>
#include <optional>
#include <string>

namespace tw {

/// The mediation adapter between the SDK and the network behind it, with the user-consent flag that
/// decides whether ads may be personalised. Until the game sets the flag there is no consent.
/// Safe to read from the ad thread.
class MediationAdapter {
public:
    explicit MediationAdapter(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    void setHasUserConsent(bool consent) {
        state_.store(consent ? kGiven : kRefused);
        changes_.fetch_add(1);
    }
    /// The flag as last set; nullopt before the first call.
    std::optional<bool> hasUserConsent() const {
        int s = state_.load();
        if (s == kUnset)
            return std::nullopt;
        return s == kGiven;
    }
    /// Ads may be personalised only with the flag set to true.
    bool personalisationAllowed() const { return state_.load() == kGiven; }
    /// How often the flag was set (each call counts).
    int changes() const { return changes_.load(); }

private:
    static constexpr int kUnset = -1, kRefused = 0, kGiven = 1;
    std::string name_;
    std::atomic<int> state_{kUnset};
    std::atomic<int> changes_{0};
};

} // namespace tw
