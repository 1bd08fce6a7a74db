#pragma once

namespace tw::glsl {

// GLSL 3.30 sources of the backend's programs. Shading is flat: each fragment's normal comes from the
// screen-space derivatives of its world position, so every triangle shows as one facet (the low-poly
// look) and meshes need no per-face vertices.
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
