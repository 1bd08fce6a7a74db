#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/scene/Camera.h"

namespace tw {

class Mesh;
struct Material;
class RenderService;

struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f}; // the renderer's tint times the material's colour
};

/// Solid meshes of one mesh and material: one instanced draw of the view's instances [first, first + count),
/// nearest first.
struct MeshBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    bool mirrored = false; // a negative scale turns the triangles' winding round
    /// Every instance lies wholly inside the view. A software rasteriser sends a draw instance through its
    /// slow clipping path whenever any corner of it lies outside, so instances that cross the view's edges
    /// go in batches of their own rather than holding up those that do not.
    bool enclosed = false;
    size_t first = 0;
    size_t count = 0;
    float nearest = 0.0f; // the nearest instance's depth along the camera's forward (the sea: its distance)
    bool ground = false;  // the sea: drawn after everything that stands on it
    /// A sea surface other than a wave grid's pieces (a plane reaching past them to the horizon): drawn after
    /// every piece, so the pixels they cover fail its depth test instead of being shaded twice.
    bool beneath = false;
};

/// A vertex of a world-space quad (sprite, text glyph, particle); v from the image's top.
struct QuadVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

/// One blended draw: a transparent mesh, or a run of quads of one texture (four vertices each).
struct TransparentDraw {
    int sortingOrder = 0;
    float distance = 0.0f; // along the camera's forward, for back-to-front order
    int sequence = 0;      // submission order, the last tie-breaker
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    bool mirrored = false;
    MeshInstance instance;
    int texture = 0;
    int firstQuad = 0;
    int quadCount = 0;
    bool additive = false; // adds its colour instead of blending over
};

struct PointLightData {
    glm::vec3 position{0.0f};
    glm::vec3 color{0.0f}; // colour times intensity
    float range = 10.0f;
};

/// Shallow water the sea turns lighter over: an ellipse on the water (world x, z), its axes turned by the
/// shallows' yaw, shallowest inside and deepening over the outer `fade` of the radius.
struct ShallowArea {
    glm::vec2 centre{0.0f};
    glm::vec2 radius{50.0f}; // metres along the area's own x and z
    glm::vec2 axis{1.0f, 0.0f}; // the area's x axis in world x, z (unit)
    float fade = 0.5f;
    float level = 0.0f; // the shallows' own height, near the sea they colour
};

/// The light of the whole scene this frame: the sun (a directional Light, or the environment's) and
/// every point light that gives any.
struct SceneLighting {
    RenderEnvironment environment;
    glm::vec3 sunDirection{0, -1, 0}; // unit, the way the light travels
    glm::vec3 sunColor{1.0f};         // colour times intensity
    std::vector<PointLightData> points;
    std::vector<ShallowArea> shallows;
};

/// A solid mesh on its way into a batch (the queue's scratch).
struct OpaqueItem {
    int materialId = 0;
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    bool mirrored = false;
    bool enclosed = false; // wholly inside the view
    bool ground = false; // the sea: drawn after everything that stands on it
    float distance = 0.0f; // the sea: from the eye to its bounds, as one piece may lie under another
    MeshInstance instance;
    bool beneath = false; // see MeshBatch::beneath
};

/// What one camera draws this frame, decided on the CPU (so it is the same headless and testable): the
/// viewport and clear, the matrices, the solid meshes grouped for instancing and ordered front to back,
/// the blended draws in order, and the nearest point lights. Views are reused from frame to frame, so
/// their buffers keep their capacity. The nearest shallows go to the sea.
struct CameraView {
    const Camera* camera = nullptr;
    /// Pixels: x, y (from the bottom), width, height; in the 3D target's pixels when `scaled`.
    glm::ivec4 viewport{0};
    /// The part of the viewport drawn, in the same pixels: all of it, unless a HUD image drawn later covers
    /// the rest with opaque pixels.
    glm::ivec4 scissor{0};
    /// Drawn into the smaller 3D target at the render scale and stretched over the window afterwards.
    bool scaled = false;
    CameraClear clear = CameraClear::Skybox;
    Color background;
    glm::mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    glm::vec3 eye{0.0f}, forward{0, 0, 1};
    bool orthographic = false;
    std::vector<MeshBatch> opaque;
    std::vector<MeshInstance> instances; // the batches' instances, batch after batch
    std::vector<TransparentDraw> transparent;
    std::vector<QuadVertex> quads;
    std::vector<PointLightData> points;
    std::vector<ShallowArea> shallows;
    int visible = 0;
    int culled = 0;
    long long triangles = 0;
    /// Rays from the eye that fall at least this steeply (metres down per metre across) all meet the sea;
    /// 0: none are known to (see SkyCut::coverSlope).
    float seaCoverSlope = 0.0f;
    /// Where a skybox view draws its sky: rectangles in normalised device coordinates (SkyCut::bands).
    std::vector<glm::vec4> skyBands;
    std::vector<OpaqueItem> items; // scratch of the build
};

/// Builds the cameras' views: layer masks, frustum culling, instancing groups and blending order.
class RenderQueue {
public:
    static constexpr int kMaxPointLights = 8; // per camera, the nearest ones
    static constexpr int kMaxShallows = 8;    // per camera, the nearest ones
    /// A round mesh is drawn with its coarser stand-in (Mesh::coarser) while the stand-in's widest facet
    /// covers at most this many pixels: its outline and shading then differ from the full mesh's by a
    /// pixel's edge here and there.
    static constexpr float kCoarserFacetPixels = 2.0f;

    static SceneLighting lighting(RenderService& render);
    static void lighting(RenderService& render, SceneLighting& out);
    static CameraView build(const Camera& camera, RenderService& render, const SceneLighting& lighting);
    /// The same into a view kept from an earlier frame (its buffers are reused).
    static void build(const Camera& camera, RenderService& render, const SceneLighting& lighting, CameraView& out);
    /// Every enabled camera, in depth order. While the render scale is below 1, the perspective cameras
    /// before the first orthographic one (the HUD) draw into the smaller 3D target.
    static std::vector<CameraView> buildAll(RenderService& render);
    /// The same into views kept from an earlier frame; answers how many of them this frame uses.
    static size_t buildAll(RenderService& render, const SceneLighting& lighting, std::vector<CameraView>& views);
    /// Whether any pixel of the view's sky may show the sun's disc or glow (the sky shader's sun), so a view
    /// looking well away from it can draw its sky without.
    static bool sunInView(const CameraView& view, const SceneLighting& lighting);
    /// The 3D target's size in pixels for a screen of `screen` pixels at `scale`.
    static glm::ivec2 scaledSize(glm::ivec2 screen, float scale);
};

} // namespace tw
