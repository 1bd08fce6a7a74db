#include "platform/render/gl/GlShaders.h"

namespace tw::glsl {

// Fog shared by the world programs: x mode (0 off, 1 linear, 2 exp, 3 exp2), y start, z end, w density.
// Picked by selects, not branches: a software rasteriser would work out every branch's exp anyway.
#define TW_FOG_GLSL                                                                                          \
    "uniform vec4 uFog;\n"                                                                                   \
    "uniform vec3 uFogColor;\n"                                                                              \
    "float fogFactor(float d) {\n"                                                                           \
    "    float e = uFog.w * d;\n"                                                                            \
    "    float curve = 1.0 - exp(-(uFog.x == 3.0 ? e * e : e));\n"                                           \
    "    float linear = clamp((d - uFog.y) / max(uFog.z - uFog.y, 0.001), 0.0, 1.0);\n"                      \
    "    return uFog.x == 1.0 ? linear : (uFog.x >= 2.0 ? curve : 0.0);\n"                                   \
    "}\n"                                                                                                   \
    "vec3 applyFog(vec3 c, float d) { return mix(c, uFogColor, fogFactor(d)); }\n"

// Solid and blended meshes. Shading is faceted: each corner carries its face's normal (the renderer sends
// it in place of the mesh's own), so the sun and the ambient light are worked out per vertex and reach
// the pixels unchanged. Only what changes over a face is left to them: fog, point lights, the highlight.
// What a material and a view need is compiled in (TEXTURED, SPECULAR, UNLIT, POINT_LIGHTS) rather than
// switched by uniforms: a software rasteriser runs both sides of a branch, so a texture lookup or a
// highlight switched off still costs every pixel its full price, and so does a loop over no lights.
// The instances come from a uniform block, and the mesh buffer holds several copies of the mesh, each
// corner knowing its copy: one instance of the draw stands for that many of the batch. A software
// rasteriser runs its whole geometry pipeline once per instance, which for a box of a dozen triangles
// costs far more than the triangles; the renderer sets INSTANCE_VECS (five vec4s an instance: the model
// matrix's columns, then the colour).
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aCopy;
layout(std140) uniform Instances {
    vec4 uInstances[INSTANCE_VECS];
};
uniform int uCopies; // copies of the mesh in one instance of the draw
uniform int uFirst;  // the batch's instance that copy 0 of instance 0 draws
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
out vec3 vWorld;
#ifdef TEXTURED
out vec2 vUv;
#endif
flat out vec4 vColor;
#ifndef UNLIT
flat out vec3 vNormal; // the face's, turned towards the eye
flat out vec3 vLight;  // ambient and sun on the face
#endif
void main() {
    int at = (uFirst + gl_InstanceID * uCopies + int(aCopy)) * 5;
    mat4 model = mat4(uInstances[at], uInstances[at + 1], uInstances[at + 2], uInstances[at + 3]);
    vec4 iColor = uInstances[at + 4];
    vec4 w = model * vec4(aPosition, 1.0);
#ifndef UNLIT
    // Normals go through the cofactors of the model matrix, right under any scale; which way they point
    // is settled by the eye, so a mirrored model needs nothing more.
    mat3 m = mat3(model);
    vec3 n = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * aNormal;
    float len = length(n);
    n = len > 0.0 ? n / len : vec3(0.0, 1.0, 0.0);
    if (dot(n, uEye - w.xyz) < 0.0)
        n = -n;
    vNormal = n;
    vLight = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uSunColor * max(dot(n, -uSunDir), 0.0);
#endif
    vWorld = w.xyz;
#ifdef TEXTURED
    vUv = vec2(aUv.x, 1.0 - aUv.y);
#endif
    vColor = iColor;
    gl_Position = uViewProj * w;
}
)";

const char* const kMeshFragment = "#version 330 core\n" TW_FOG_GLSL R"(
in vec3 vWorld;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
flat in vec4 vColor;
uniform vec3 uEye;
uniform vec3 uEmission;
#ifndef UNLIT
flat in vec3 vNormal;
flat in vec3 vLight;
#endif
#ifdef POINT_LIGHTS
uniform int uPointCount;
uniform vec3 uPointPos[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
#endif
#ifdef SPECULAR
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSpecular;
#endif
out vec4 fragColor;
void main() {
    vec4 albedo = vColor;
#ifdef TEXTURED
    albedo *= texture(uTexture, vUv);
#endif
    vec3 toEye = uEye - vWorld;
    float dist = length(toEye);
#ifdef UNLIT
    vec3 color = albedo.rgb;
#else
    vec3 light = vLight;
#ifdef POINT_LIGHTS
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPos[i] - vWorld;
        float len = length(d);
        float att = clamp(1.0 - len / uPointRange[i], 0.0, 1.0);
        light += uPointColor[i] * (att * att) * max(dot(vNormal, d / max(len, 0.0001)), 0.0);
    }
#endif
    vec3 color = albedo.rgb * light;
#endif
#ifdef SPECULAR
    vec3 h = normalize(-uSunDir + toEye / max(dist, 0.0001));
    color += uSunColor * uSpecular * pow(max(dot(vNormal, h), 0.0), 40.0);
#endif
    color += uEmission;
    fragColor = vec4(applyFog(color, dist), albedo.a);
}
)";

// The sea: waves, lighting and fog worked out per vertex, so the pixel shader that covers most of the
// screen only blends a colour. The normal is the waves' own (their height's gradient).
const char* const kWaterVertex = "#version 330 core\n" TW_FOG_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec4 uWave; // height (m), wavelength (m), speed (m/s), time (s)
uniform vec3 uEye;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uPointCount;
uniform vec3 uPointPos[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
uniform vec3 uEmission;
uniform float uSpecular;
uniform vec3 uCrestColor;
uniform vec3 uShallowColor;
uniform int uShallowCount;
uniform vec4 uShallowArea[8];  // centre x, z; 1 / radius along the area's x, z
uniform vec3 uShallowShape[8]; // the area's x axis in world x, z; 1 / fade
out vec3 vLit;
out float vFog;
out float vAlpha;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 w = model * vec4(aPosition, 1.0);
    // Three travelling waves in world space, so neighbouring tiles line up.
    float k = 6.2831853 / uWave.y;
    float t = uWave.w * uWave.z * k;
    const vec2 d1 = vec2(0.94, 0.34), d2 = vec2(-0.37, 0.93), d3 = vec2(0.76, -0.65);
    float p1 = dot(w.xz, d1) * k + t;
    float p2 = dot(w.xz, d2) * k * 1.37 + t * 1.17;
    float p3 = dot(w.xz, d3) * k * 2.31 + t * 1.53;
    float h = 0.55 * sin(p1) + 0.30 * sin(p2) + 0.15 * sin(p3);
    vec2 slope = uWave.x * k * (0.55 * cos(p1) * d1 + 0.30 * 1.37 * cos(p2) * d2 + 0.15 * 2.31 * cos(p3) * d3);
    w.y += h * uWave.x;
    vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));
    vec3 toEye = uEye - w.xyz;
    float dist = length(toEye);
    vec3 V = toEye / max(dist, 0.0001);
    if (dot(n, V) < 0.0)
        n = -n;
    // Short, quicker ripples across the swell tilt the normal the sun glints off, so the highlights run
    // over the water instead of sitting on the crests.
    float q1 = dot(w.xz, vec2(0.60, 0.80)) * k * 5.3 + t * 2.9;
    float q2 = dot(w.xz, vec2(-0.85, 0.53)) * k * 7.1 + t * 3.7;
    vec2 ripple = 0.16 * (cos(q1) * vec2(0.60, 0.80) + cos(q2) * vec2(-0.85, 0.53));
    vec3 glintN = normalize(vec3(-slope.x - ripple.x, 1.0, -slope.y - ripple.y));
    if (dot(glintN, V) < 0.0)
        glintN = -glintN;
    // Over the shallows round a shore the water turns lighter, deepening towards the open sea.
    float shallow = 0.0;
    for (int i = 0; i < uShallowCount; ++i) {
        vec2 d = w.xz - uShallowArea[i].xy;
        vec2 ax = uShallowShape[i].xy;
        vec2 l = vec2(dot(d, ax), dot(d, vec2(-ax.y, ax.x))) * uShallowArea[i].zw;
        shallow = max(shallow, clamp((1.0 - length(l)) * uShallowShape[i].z, 0.0, 1.0));
    }
    vec3 water = mix(iColor.rgb, uShallowColor, shallow * shallow * (3.0 - 2.0 * shallow));
    // Troughs read as deeper, darker water; crests catch the light.
    vec3 deep = water * mix(0.72, 1.0, clamp(h * 0.5 + 0.5, 0.0, 1.0));
    vec3 albedo = mix(deep, uCrestColor, clamp(h * 0.5 + 0.2, 0.0, 1.0) * 0.45);
    vec3 L = -uSunDir;
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uSunColor * max(dot(n, L), 0.0);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPos[i] - w.xyz;
        float len = length(d);
        float att = clamp(1.0 - len / uPointRange[i], 0.0, 1.0);
        light += uPointColor[i] * (att * att) * max(dot(n, d / max(len, 0.0001)), 0.0);
    }
    vec3 color = albedo * light;
    if (uSpecular > 0.0)
        color += uSunColor * uSpecular * pow(max(dot(glintN, normalize(L + V)), 0.0), 40.0);
    vLit = color + uEmission;
    vFog = fogFactor(dist);
    vAlpha = iColor.a;
    gl_Position = uViewProj * w;
}
)";

const char* const kWaterFragment = R"(#version 330 core
in vec3 vLit;
in float vFog;
in float vAlpha;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(vLit, uFogColor, vFog), vAlpha);
}
)";

// The 3D cameras' smaller picture stretched over the window: one triangle covering it, sampled with
// bilinear filtering (drawing it, rather than a framebuffer blit, keeps software rasterisers from waiting
// for the 3D pass to finish before the HUD can be queued).
const char* const kUpscaleVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUpscaleFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uTexture, vUv).rgb, 1.0);
}
)";

// The sky goes as rectangles of the viewport (the parts of it the sea may leave uncovered), two triangles
// each; the renderer sets BANDS, the most there may be.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
uniform vec4 uBands[BANDS]; // x0, y0, x1, y1 in normalised device coordinates
out vec3 vRay;
void main() {
    vec4 band = uBands[gl_VertexID / 6];
    // Corners 0 1 2 and 0 2 3, counted round the rectangle from (x0, y0).
    int k = gl_VertexID % 6;
    int corner = k < 3 ? k : (k == 3 ? 0 : k - 2);
    vec2 p = vec2(corner == 1 || corner == 2 ? band.z : band.x, corner >= 2 ? band.w : band.y);
    // The view ray from the near to the far plane. Both planes map to the screen affinely, so the ray is
    // worked out at the corners and interpolated instead of unprojected at every pixel.
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vec4 near = uInvViewProj * vec4(p, -1.0, 1.0);
    vRay = far.xyz / far.w - near.xyz / near.w;
    // On the far plane: drawn after the solid meshes, it only fills what they left uncovered.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunDisc;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vRay);
    float y = dir.y;
    // Above the horizon towards the top colour, below it towards the bottom one, each with its own curve:
    // one pow for the pixel, whichever side it is on.
    bool up = y > 0.0;
    vec3 c = mix(uHorizon, up ? uTop : uBottom, pow(min(abs(y), 1.0), up ? 0.55 : 0.4));
#ifndef NO_SUN // a view that looks well away from the sun has a program without it
    float s = dot(dir, -uSunDir);
    if (uSunDisc > 0.0) {
        float size = 0.0012 * uSunDisc;
        c += uSunColor * smoothstep(1.0 - size * 1.6, 1.0 - size, s);
        // The glow: s to the 64th by squaring.
        float g = max(s, 0.0);
        g *= g;
        g *= g;
        g *= g;
        g *= g;
        g *= g;
        g *= g;
        c += uSunColor * 0.25 * g;
    }
#endif
    fragColor = vec4(c, 1.0);
}
)";

// Sprites, text and particles in the world and on the HUD. Fog is worked out per corner: the quads are
// small against the fog's distances, and their pixels then only tint and blend. Clear pixels are blended
// like any other (they leave what is behind unchanged); nothing here writes depth, so none need discarding.
const char* const kQuadVertex = "#version 330 core\n" TW_FOG_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uEye;
out vec2 vUv;
out vec4 vColor;
out float vFog;
void main() {
    vUv = aUv;
    vColor = aColor;
    vFog = fogFactor(length(aPosition - uEye));
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vFog;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    fragColor = vec4(mix(c.rgb, uFogColor, vFog), c.a);
}
)";

const char* const kGuiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kGuiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

#undef TW_FOG_GLSL

} // namespace tw::glsl
