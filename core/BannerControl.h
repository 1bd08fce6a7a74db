#pragma once
// How the level controller reaches the ads manager's banner without depending on the ads folder. The ads
// manager installs itself here while it is the one live instance, and removes itself when it goes; with
// nothing installed, the game runs without ads and the calls are skipped.

class BannerControl {
public:
    virtual ~BannerControl() = default;
    virtual void HideBanner() = 0;

    /// The installed ads manager, or null.
    static BannerControl* Instance() { return instance_; }
    /// Installs `control` (null removes the current one).
    static void install(BannerControl* control) { instance_ = control; }
    /// Removes `control` if it is the installed one (an older instance going away leaves a newer one).
    static void uninstall(const BannerControl* control) {
        if (instance_ == control)
            instance_ = nullptr;
    }

private:
    static inline BannerControl* instance_ = nullptr;
};
