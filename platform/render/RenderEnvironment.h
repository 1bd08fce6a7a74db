#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/core/Color.h"

namespace tw {

enum class FogMode { Off, Linear, Exponential, ExponentialSquared };

/// The look of a scene's world, from its file's "environment" block. Every key is optional:
///
///     "environment": {
///       "sky":     {"top": "#3d7fd6", "horizon": "#bfe3f5", "bottom": "#7aa9c4"},
///       "ambient": {"sky": "#a8c8e8", "ground": "#5a5040", "intensity": 1.0},
///       "sun":     {"rotation": [50, -30, 0], "color": "#fff2d9", "intensity": 1.1, "disc": 1.0},
///       "fog":     {"mode": "linear" | "exponential" | "exponentialSquared" | "off",
///                   "color": "#bfe3f5", "start": 60, "end": 700, "density": 0.004}
///     }
///
/// The sun's rotation is Euler degrees like a transform's; it shines along that rotation's forward. An
/// enabled directional Light in the scene takes the sun's place (its colour, intensity and rotation). Fog
/// colour defaults to the sky's horizon colour, so far things melt into the sky.
struct RenderEnvironment {
    Color skyTop{0.24f, 0.50f, 0.84f, 1.0f};
    Color skyHorizon{0.75f, 0.89f, 0.96f, 1.0f};
    Color skyBottom{0.48f, 0.66f, 0.77f, 1.0f};
    Color ambientSky{0.62f, 0.72f, 0.85f, 1.0f};
    Color ambientGround{0.36f, 0.33f, 0.28f, 1.0f};
    float ambientIntensity = 1.0f;
    glm::vec3 sunDirection{0.0f, -0.77f, 0.64f}; // unit, the way the light travels
    Color sunColor{1.0f, 0.95f, 0.85f, 1.0f};
    float sunIntensity = 1.0f;
    float sunDisc = 1.0f; // size of the sun drawn in the sky; 0 hides it
    FogMode fogMode = FogMode::Off;
    Color fogColor{0.75f, 0.89f, 0.96f, 1.0f};
    float fogStart = 60.0f;   // metres, linear fog
    float fogEnd = 700.0f;    // metres, linear fog
    float fogDensity = 0.004f; // per metre, exponential fog

    /// Reads the block; throws DataError naming `file` and the pointer below "/environment". A null or
    /// missing block gives the defaults.
    static RenderEnvironment parse(const nlohmann::json& environment, const std::string& file);
};

} // namespace tw
