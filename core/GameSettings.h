#pragma once
// The player's settings, kept in the stored settings beside the progress. Every key is optional: a missing
// key (or one holding a value out of range) reads as the default, which is how the game behaved before the
// setting existed.
//
// | key                      | value                                   | default |
// |--------------------------|-----------------------------------------|---------|
// | "master_volume"          | float 0..1, every sound                 | 1       |
// | "music_volume"           | float 0..1, looping sounds (beds, music) | 1       |
// | "effects_volume"         | float 0..1, every other sound           | 1       |
// | "game_music"             | 1: the storm's music plays              | off     |
// | "look_sensitivity"       | float 0.25..4, times the look's own     | 1       |
// | "invert_y"               | 1: dragging up lowers the aim           | 0       |
// | "steady_aim"             | 1: the turn per pixel is the 60 fps one  | 0       |
// | "frame_rate"             | 30, 60, or 0 for unlimited              | none    |
// | "vsync"                  | 1: frames wait for the display          | 1       |
// | "fullscreen"             | 1: full screen                          | 0       |
// | "left_handed_hud"        | 1: fire and zoom on the left            | 0       |
// | "colourblind_crosshair"  | 1: crosshair told apart by shape        | 0       |
//
// With no "frame_rate" stored the app keeps the rate asked for at start-up.
#include <string>

namespace tw {
class Engine;
class Prefs;
} // namespace tw

struct GameSettings {
    static const std::string kMasterVolume, kMusicVolume, kEffectsVolume, kMusic, kLookSensitivity, kInvertY,
        kSteadyAim, kFrameRate, kVsync, kFullscreen, kLeftHandedHud, kColourBlindCrosshair;
    static constexpr float kMinSensitivity = 0.25f, kMaxSensitivity = 4.0f;

    float masterVolume = 1.0f;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    bool music = false;
    float lookSensitivity = 1.0f;
    bool invertY = false;
    bool steadyAim = false;
    int frameRate = -1; // -1: none stored
    bool vsync = true;
    bool fullscreen = false;
    bool leftHandedHud = false;
    bool colourBlindCrosshair = false;

    /// The stored settings, each value checked (out of range or of the wrong kind reads as its default).
    static GameSettings read(const tw::Prefs& prefs);
    /// Stores every setting (frameRate only when it is one of 0, 30, 60).
    void write(tw::Prefs& prefs) const;
    /// Hands the sound and display settings to the engine: the sound volumes to its audio, the frame rate,
    /// vsync and full screen to the screen the driver shows. The look settings are read where they apply.
    void apply(tw::Engine& engine) const;
    /// read + apply.
    static void applyStored(tw::Engine& engine);

    // Read each frame where they apply, without building strings.
    static float storedLookSensitivity(const tw::Prefs& prefs);
    static bool storedInvertY(const tw::Prefs& prefs);
    static bool storedSteadyAim(const tw::Prefs& prefs);
    static bool storedLeftHandedHud(const tw::Prefs& prefs);
    static bool storedColourBlindCrosshair(const tw::Prefs& prefs);
};
