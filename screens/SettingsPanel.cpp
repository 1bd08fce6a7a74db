/*
 * Shows the stored settings as rows of text and changes them one step at a time. The panel keeps
 * no copy: change reads the whole set from the preferences, alters one member, writes and applies
 * the set, then has refresh read it back into the rows. The key ties it together, being the row's
 * name, the argument of change and the selector in valueText.
 */
#include "screens/SettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "screens/MenuHelpers.h"

namespace {

using S = GameSettings;

const char* onOff(bool on) {
    return on ? "On" : "Off";
}

// The value is first rounded to its nearest step, then moved by one. With a step of 0.1, 0.83 goes
// up to 0.9, and 0.87 goes up to 1.0 or down to 0.8. Any sign that is not positive counts as down,
// and the clamp holds the ends.
float stepped(float value, float step, int sign, float min, float max) {
    // Whole steps from zero, so repeated presses land on round values whatever the value was before.
    const float n = std::round(value / step) + float(sign > 0 ? 1 : -1);
    return std::clamp(n * step, min, max);
}

int nextFrameRate(int rate, int sign) {
    static constexpr int kCycle[] = {30, 60, 0};
    int i = 0;
    while (i < 3 && kCycle[i] != rate)
        ++i;
    if (i == 3)
        i = 1; // not one of ours: as if at 60
    // Two places forward in a cycle of three is one place back, which avoids a negative index.
    // Down from 30 gives (0 + 2) % 3 = 2, the unlimited 0; an unlisted 45 goes up to 0 or down to
    // 30.
    return kCycle[(i + (sign > 0 ? 1 : 2)) % 3];
}

} // namespace

void SettingsPanel::start() {
    refresh();
}

// Reads the panel's own active flag, so it can be true while a parent is inactive. A missing panel
// counts as closed.
bool SettingsPanel::isOpen() const {
    const tw::GameObject* p = Panel.get();
    return p && p->activeSelf();
}

void SettingsPanel::Open() {
    menu::setActive(Panel, true);
    // Settings may have changed while the panel was hidden, so the rows are filled again at each
    // opening.
    refresh();
}

void SettingsPanel::Close() {
    menu::setActive(Panel, false);
}

std::string SettingsPanel::valueText(const GameSettings& s, const std::string& key, int shownFrameRate) {
    // Rounding matters here: a product just under 70 would read 69% if it were cut to an integer.
    auto percent = [](float v) { return std::to_string(int(std::lround(v * 100.0f))) + "%"; };
    if (key == S::kMasterVolume)
        return percent(s.masterVolume);
    if (key == S::kMusicVolume)
        return percent(s.musicVolume);
    if (key == S::kEffectsVolume)
        return percent(s.effectsVolume);
    if (key == S::kLookSensitivity) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.2fx", double(s.lookSensitivity));
        return buf;
    }
    if (key == S::kFrameRate)
        return shownFrameRate > 0 ? std::to_string(shownFrameRate) : "Unlimited";
    if (key == S::kMusic)
        return onOff(s.music);
    if (key == S::kInvertY)
        return onOff(s.invertY);
    if (key == S::kSteadyAim)
        return onOff(s.steadyAim);
    if (key == S::kVsync)
        return onOff(s.vsync);
    if (key == S::kFullscreen)
        return onOff(s.fullscreen);
    if (key == S::kLeftHandedHud)
        return onOff(s.leftHandedHud);
    if (key == S::kColourBlindCrosshair)
        return onOff(s.colourBlindCrosshair);
    return "";
}

void SettingsPanel::change(const std::string& key, int step) {
    tw::Engine& e = engine();
    GameSettings s = GameSettings::read(e.prefs());
    // The window may have been switched by F11 since the setting was stored.
    s.fullscreen = e.screen().fullscreen;
    // The frame rate steps from the engine's current target while none is stored: with a target of
    // 60, the first step up stores 0.
    if (key == S::kMasterVolume)
        s.masterVolume = stepped(s.masterVolume, kVolumeStep, step, 0.0f, 1.0f);
    else if (key == S::kMusicVolume)
        s.musicVolume = stepped(s.musicVolume, kVolumeStep, step, 0.0f, 1.0f);
    else if (key == S::kEffectsVolume)
        s.effectsVolume = stepped(s.effectsVolume, kVolumeStep, step, 0.0f, 1.0f);
    else if (key == S::kLookSensitivity)
        s.lookSensitivity = stepped(s.lookSensitivity, kSensitivityStep, step, S::kMinSensitivity, S::kMaxSensitivity);
    else if (key == S::kFrameRate)
        s.frameRate = nextFrameRate(s.frameRate >= 0 ? s.frameRate : e.screen().targetFrameRate, step);
    else if (key == S::kMusic)
        s.music = !s.music;
    else if (key == S::kInvertY)
        s.invertY = !s.invertY;
    else if (key == S::kSteadyAim)
        s.steadyAim = !s.steadyAim;
    else if (key == S::kVsync)
        s.vsync = !s.vsync;
    else if (key == S::kFullscreen)
        s.fullscreen = !s.fullscreen;
    else if (key == S::kLeftHandedHud)
        s.leftHandedHud = !s.leftHandedHud;
    else if (key == S::kColourBlindCrosshair)
        s.colourBlindCrosshair = !s.colourBlindCrosshair;
    else {
        tw::Log::warning("SettingsPanel: no setting \"" + key + "\"; nothing changed");
        return;
    }
    // Writing must come before refresh, which reads the preferences again and would otherwise show
    // the old value. An unknown key has already returned, so it stores nothing.
    s.write(e.prefs());
    s.apply(e);
    refresh();
}

void SettingsPanel::refresh() {
    tw::GameObject* panel = Panel.get();
    if (!panel)
        return;
    GameSettings s = GameSettings::read(engine().prefs());
    s.fullscreen = engine().screen().fullscreen;
    // The same fallback as in change, so the rate shown is the one the next step starts from.
    const int rate = s.frameRate >= 0 ? s.frameRate : engine().screen().targetFrameRate;
    // Only direct children count as rows. One without a "Value" text is skipped; one whose name is
    // no known key has its text emptied.
    for (tw::Transform* row : panel->transform().children()) {
        tw::Transform* value = row->find("Value");
        tw::TextMesh* text = value ? value->gameObject().getComponent<tw::TextMesh>() : nullptr;
        if (text)
            text->text = valueText(s, row->gameObject().name(), rate);
    }
}

// The "open" property is for reading: its setter ignores the value, and the panel is shown or
// hidden through the two messages.
void SettingsPanel::registerType(tw::TypeRegistry& registry) {
    registry.add<SettingsPanel>("SettingsPanel")
        .field("Panel", &SettingsPanel::Panel)
        .property("open", &SettingsPanel::isOpen, &SettingsPanel::setOpenIgnored)
        .message("Open", &SettingsPanel::Open)
        .message("Close", &SettingsPanel::Close);
}
