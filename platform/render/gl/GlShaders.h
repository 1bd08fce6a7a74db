#pragma once

namespace tw::glsl {

// GLSL 3.30 sources of the backend's programs. Shading is flat: every triangle shows as one facet (the
// low-poly look), lit by its own normal. The mesh program comes in variants picked by defines: TEXTURED
// (the material samples an image), SPECULAR (the sun's highlight), UNLIT (the colour as it is),
// POINT_LIGHTS (the view has some).
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kWaterVertex;
extern const char* const kWaterFragment;
extern const char* const kUpscaleVertex;
extern const char* const kUpscaleFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kGuiVertex;
extern const char* const kGuiFragment;

} // namespace tw::glsl
