#pragma once
// What every ad format of the ads manager shares: its list of ad-unit ids and the walk over them. A load
// asks for AdUnitID[AdCount]; a failed load moves on to the next id at once; after the last id the format
// rests (idle, back at the first id) until its next show request starts the walk again. The SDK reports
// on its own thread, so every call-back is handed to the manager's queue and takes effect on the main
// thread in the manager's next update, and not at all once the format is gone.
#include <string>
#include <vector>

#include "ads/AdsManagerWrapper.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class AdUnitWalk : public tw::Behaviour {
public:
    std::vector<std::string> AdUnitID; // in order of preference
    int AdCount = 0;                   // index of the id being tried
    bool AdLoading = false;            // a load is in progress (each format says what more it means)
    bool Consent = true;               // kept for the scene data; not used

    /// Requests an ad for AdUnitID[AdCount].
    virtual void LoadAd() = 0;

protected:
    /// `formatName` starts the format's own log lines ("Interstitial: no ads manager; nothing loaded").
    explicit AdUnitWalk(const char* formatName) : formatName_(formatName) {}

    /// The manager through which a load of AdUnitID[AdCount] may start; null when there is none (a debug
    /// line) or when AdCount names no id (a warning, and the walk rests).
    AdsManagerWrapper* beginLoad();
    /// The id being tried; only valid after beginLoad() answered a manager.
    const std::string& unitId() const { return AdUnitID[size_t(AdCount)]; }
    /// After a failed load: true when another id was left and its load has started; false when that was
    /// the last id and the walk now rests.
    bool loadNextUnit();
    /// Starts the walk again from the first id.
    void restartWalk();

    /// A call-back for the SDK's thread that only records: each call posts `work(*self, args...)` to the
    /// manager's queue, and it runs there only while `self` is alive.
    template <class Self, class Work> static auto onMainThread(AdsManagerWrapper& manager, Self* self, Work work) {
        return [queue = manager.queue(), ref = tw::Ref<Self>(self), work](const auto&... args) {
            queue->post([ref, work, args...] {
                if (Self* s = ref.get())
                    work(*s, args...);
            });
        };
    }

private:
    const char* formatName_;
};
