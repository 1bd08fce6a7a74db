/*
 * Turns stored preferences into checked settings and back, and hands the sound and display ones to
 * the engine. A read passes through two helpers that replace a missing, mistyped or out-of-range
 * number with a default, so apply works on checked values when it is reached through applyStored.
 * The look and HUD settings have their own readers, which the full read also uses, so both routes
 * give the same answer for the same stored value.
 */
#include "core/GameSettings.h"

#include <cmath>

#include "platform/audio/AudioService.h"
#include "platform/data/Prefs.h"
#include "platform/scene/Engine.h"

// These strings are the storage format: changing one orphans the values players have already saved
// under it. They are set up at run time, so static initialisers in other source files must not
// rely on them.
const std::string GameSettings::kMasterVolume = "master_volume";
const std::string GameSettings::kMusicVolume = "music_volume";
const std::string GameSettings::kEffectsVolume = "effects_volume";
const std::string GameSettings::kMusic = "game_music";
const std::string GameSettings::kLookSensitivity = "look_sensitivity";
const std::string GameSettings::kInvertY = "invert_y";
const std::string GameSettings::kSteadyAim = "steady_aim";
const std::string GameSettings::kFrameRate = "frame_rate";
const std::string GameSettings::kVsync = "vsync";
const std::string GameSettings::kFullscreen = "fullscreen";
const std::string GameSettings::kLeftHandedHud = "left_handed_hud";
const std::string GameSettings::kColourBlindCrosshair = "colourblind_crosshair";

namespace {

// A stored number of either kind; `fallback` for a string, a missing key or a value outside min..max.
float number(const tw::Prefs& prefs, const std::string& key, float fallback, float min, float max) {
    // The stored value may be an int or a float, so a volume saved as the int 1 reads the same as
    // 1.0.
    std::optional<tw::Prefs::Stored> v = prefs.get(key);
    if (!v)
        return fallback;
    float f = fallback;
    if (const int* i = std::get_if<int>(&*v))
        f = float(*i);
    else if (const float* x = std::get_if<float>(&*v))
        f = *x;
    else
        return fallback;
    // Out-of-range values are replaced, not clamped: a sensitivity of 5 with a limit of 4 gives
    // the fallback 1, not 4. The finite test also turns away NaN and infinity.
    return std::isfinite(f) && f >= min && f <= max ? f : fallback;
}

bool flag(const tw::Prefs& prefs, const std::string& key, bool fallback) {
    std::optional<tw::Prefs::Stored> v = prefs.get(key);
    if (!v)
        return fallback;
    // Any int other than 1 is false, even when the fallback is true: a stored vsync of 2 reads as
    // off. A float or a string gives the fallback instead.
    if (const int* i = std::get_if<int>(&*v))
        return *i == 1;
    return fallback;
}

} // namespace

GameSettings GameSettings::read(const tw::Prefs& prefs) {
    GameSettings s;
    s.masterVolume = number(prefs, kMasterVolume, 1.0f, 0.0f, 1.0f);
    s.musicVolume = number(prefs, kMusicVolume, 1.0f, 0.0f, 1.0f);
    s.effectsVolume = number(prefs, kEffectsVolume, 1.0f, 0.0f, 1.0f);
    // The storm's music plays only for exactly 1 (any other value is silence), as the level has always read it.
    s.music = prefs.getInt(kMusic, 0) == 1;
    s.lookSensitivity = storedLookSensitivity(prefs);
    s.invertY = storedInvertY(prefs);
    s.steadyAim = storedSteadyAim(prefs);
    // The fallback -1 lies outside 0..1000 on purpose, so it can't be mistaken for a stored rate.
    // The cast truncates: 59.9 becomes 59, which the next line turns into -1.
    const int rate = int(number(prefs, kFrameRate, -1.0f, 0.0f, 1000.0f));
    s.frameRate = rate == 0 || rate == 30 || rate == 60 ? rate : -1;
    s.vsync = flag(prefs, kVsync, true);
    s.fullscreen = flag(prefs, kFullscreen, false);
    s.leftHandedHud = storedLeftHandedHud(prefs);
    s.colourBlindCrosshair = storedColourBlindCrosshair(prefs);
    return s;
}

void GameSettings::write(tw::Prefs& prefs) const {
    prefs.setFloat(kMasterVolume, masterVolume);
    prefs.setFloat(kMusicVolume, musicVolume);
    prefs.setFloat(kEffectsVolume, effectsVolume);
    prefs.setInt(kMusic, music ? 1 : 0);
    prefs.setFloat(kLookSensitivity, lookSensitivity);
    prefs.setInt(kInvertY, invertY ? 1 : 0);
    prefs.setInt(kSteadyAim, steadyAim ? 1 : 0);
    // -1 means no rate was chosen and has no stored form, so the key is left as it is.
    if (frameRate == 0 || frameRate == 30 || frameRate == 60)
        prefs.setInt(kFrameRate, frameRate);
    prefs.setInt(kVsync, vsync ? 1 : 0);
    prefs.setInt(kFullscreen, fullscreen ? 1 : 0);
    prefs.setInt(kLeftHandedHud, leftHandedHud ? 1 : 0);
    prefs.setInt(kColourBlindCrosshair, colourBlindCrosshair ? 1 : 0);
}

void GameSettings::apply(tw::Engine& engine) const {
    if (tw::AudioService* audio = tw::AudioService::of(engine))
        audio->setPlayerVolumes(masterVolume, musicVolume, effectsVolume);
    tw::ScreenInfo& screen = engine.screen();
    // 0 is a real choice (unlimited) and must pass; only -1 leaves the screen's current rate
    // alone.
    if (frameRate >= 0)
        screen.targetFrameRate = frameRate;
    screen.vsync = vsync;
    screen.fullscreen = fullscreen;
}

void GameSettings::applyStored(tw::Engine& engine) {
    read(engine.prefs()).apply(engine);
}

float GameSettings::storedLookSensitivity(const tw::Prefs& prefs) {
    return number(prefs, kLookSensitivity, 1.0f, kMinSensitivity, kMaxSensitivity);
}

bool GameSettings::storedInvertY(const tw::Prefs& prefs) {
    return flag(prefs, kInvertY, false);
}

bool GameSettings::storedSteadyAim(const tw::Prefs& prefs) {
    return flag(prefs, kSteadyAim, false);
}

bool GameSettings::storedLeftHandedHud(const tw::Prefs& prefs) {
    return flag(prefs, kLeftHandedHud, false);
}

bool GameSettings::storedColourBlindCrosshair(const tw::Prefs& prefs) {
    return flag(prefs, kColourBlindCrosshair, false);
}
