#pragma once
#include <string>

#include "platform/core/Color.h"

namespace tw {

enum class Shading { Lit, Unlit, Water };

/// How a surface looks: a flat colour (times an optional texture), lit by the sun, the ambient sky and
/// the point lights, or unlit; emission adds light of its own; transparent surfaces are blended and drawn
/// after the solid ones, back to front. Water moves its vertices in waves (heights in metres).
struct Material {
    std::string name;
    Color color = Color::white();
    std::string texture;           // a sprite or texture name; empty: none
    Shading shading = Shading::Lit;
    Color emission = Color::black(); // added after lighting, alpha ignored
    bool transparent = false;        // blended with its colour's alpha
    bool doubleSided = false;        // no back-face culling
    float specular = 0.0f;           // strength of the sun's highlight, 0..1
    // Water only: crest height (m), wavelength (m), wave speed (m/s), the colour the crests turn, and the
    // colour it takes over the shallowest water of the scene's SeaShallows.
    float waveHeight = 0.35f;
    float waveLength = 16.0f;
    float waveSpeed = 2.0f;
    Color crestColor{0.85f, 0.95f, 1.0f, 1.0f};
    Color shallowColor{0.25f, 0.68f, 0.70f, 1.0f};
    int id = 0; // stable per library, for sorting draws
};

} // namespace tw
