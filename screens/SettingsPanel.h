#pragma once
// The settings panel, reachable from the main menu and the pause layer. The component sits on an object
// that stays active; its `Panel` child is what shows. Each row of the panel is a child of `Panel` named
// after the stored key it changes ("master_volume", "invert_y" ...), with a `Value` text and buttons whose
// SettingsStep sends the change here. A change is stored at once (GameSettings) and handed to the engine;
// the look, HUD side and crosshair settings are read where they apply.
#include <string>

#include "core/GameSettings.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

class SettingsPanel : public tw::Behaviour {
public:
    static constexpr float kVolumeStep = 0.1f;
    static constexpr float kSensitivityStep = 0.25f;

    tw::ObjectRef Panel;

    void start() override;

    void Open();
    void Close();
    bool isOpen() const;
    void setOpenIgnored(bool) {}
    /// Moves the setting stored under `key` one step (+1 or -1); a switch flips whatever the sign, the frame
    /// rate cycles 30, 60, unlimited. An unknown key changes nothing and logs a line.
    void change(const std::string& key, int step);
    /// How the row of `key` shows `s`: "80%", "1.25x", "On", "Unlimited" ...
    static std::string valueText(const GameSettings& s, const std::string& key, int shownFrameRate);

    static void registerType(tw::TypeRegistry& registry);

private:
    void refresh();
};
