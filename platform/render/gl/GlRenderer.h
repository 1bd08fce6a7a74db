#pragma once
#include <epoxy/gl.h>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/GlProgram.h"
#include "platform/render/sprites/Image.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderStats.h"

namespace tw {

class GuiDrawList;
class Mesh;
class RenderService;

/// The OpenGL 3.3 core backend: uploads meshes and textures on first use (textures again when their
/// version changes), draws the cameras' views (sky, instanced solid meshes front to back, the sea with its
/// own per-vertex program, blended meshes and quads with fog and lights) and then the GUI draw list, and
/// reads the frame back for screenshots. Below render scale 1 the 3D cameras draw into a smaller target
/// that is then stretched over the window, before the HUD cameras and the GUI draw at full size. Needs a
/// current context for everything it does; the windowed driver owns it.
class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Builds the programs and buffers; false with a reason.
    bool init(std::string& error);

    /// Draws every camera of the engine into the framebuffer (`width` x `height` pixels); `time` drives the
    /// waves (seconds). Stats restart with each call.
    void drawScene(RenderService& render, float time, int width, int height);
    /// Draws the last GUI pass over it.
    void drawGui(RenderService& render, const GuiDrawList& list, int width, int height);
    /// An empty frame: clear to black only (for measuring what presenting costs).
    void drawEmpty(int width, int height);

    /// The framebuffer's pixels, top row first, alpha 255.
    Image readPixels(int width, int height) const;
    const RenderStats& stats() const { return stats_; }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0; // of one copy of the mesh
        int copies = 1;         // of the mesh, one after another in the buffers (the mesh program's)
    };
    struct GpuTexture {
        GLuint id = 0;
        unsigned version = 0;
        bool levels = false; // the smaller mip levels are up too
    };
    /// Uniform locations of the mesh and sea programs, looked up once when they are built (-1: the
    /// program has no such uniform, and setting it does nothing).
    struct LitUniforms {
        GLint viewProj = -1, eye = -1, fog = -1, fogColor = -1;
        GLint sunDir = -1, sunColor = -1, ambientSky = -1, ambientGround = -1;
        GLint pointCount = -1, pointPos = -1, pointColor = -1, pointRange = -1;
        GLint emission = -1, specular = -1, texture = -1;
        GLint wave = -1, crestColor = -1, shallowColor = -1;
        GLint shallowCount = -1, shallowArea = -1, shallowShape = -1;
        GLint copies = -1, first = -1;
        void find(GlProgram& p);
    };
    /// A lit program and whether this view's uniforms are in it yet.
    struct LitProgram {
        GlProgram program;
        LitUniforms uniforms;
        bool viewSet = false;
        bool failed = false; // the driver refused it: not tried again
    };
    /// The mesh program's variants, by these bits (an unlit one has no highlight and no point lights).
    enum MeshVariant { kTextured = 1, kSpecular = 2, kUnlit = 4, kPointLights = 8, kMeshVariants = 16 };
    /// The smaller colour (a texture) and depth target of the 3D cameras.
    struct ScaledTarget {
        GLuint framebuffer = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };

    /// The mesh on the GPU: as it is (the sea's program reads positions only), or `faceted` for the mesh
    /// program (a corner per triangle carrying the face's normal, in as many copies as one draw instance
    /// stands for; corners that differ only in uv are one when drawn `textured` false).
    GpuMesh& gpuMesh(const Mesh& mesh, bool faceted, bool textured);
    /// The texture on the GPU, uploaded when new or changed. Its smaller mip levels are made only
    /// `withLevels`, and then on the first call that asks for them: until then it samples its first level.
    GLuint texture(RenderService& render, int id, bool withLevels = true);
    void addSmallerLevels(RenderService& render, int id, GpuTexture& t);
    /// Binds the texture to unit 0, sampled from its first level alone while `texelsPerPixel` (the most of
    /// its draw's quads) magnifies it: the same picture as through its mip levels, for less filtering.
    void bindQuadTexture(RenderService& render, int id, float texelsPerPixel);
    /// `depthUnused`: nothing this view or a later one draws reads the depth it would clear.
    void drawView(RenderService& render, const CameraView& view, const SceneLighting& lighting, float time,
                  bool depthUnused);
    void drawSky(const CameraView& view, const SceneLighting& lighting);
    void setWorldUniforms(GlProgram& p, const CameraView& view, const SceneLighting& lighting);
    void setLitUniforms(const LitUniforms& u, const CameraView& view, const SceneLighting& lighting);
    bool buildMeshVariant(int bits, std::string& error);
    /// Makes the sea program or the mesh variant for `material` current (building it the first time,
    /// setting its per-view uniforms the first time in a view) and answers its locations; null when
    /// the variant cannot be built.
    const LitUniforms* useLitProgram(const struct Material& material, bool textured, const CameraView& view,
                                     const SceneLighting& lighting);
    void drawInstances(const Mesh& mesh, const struct Material& material, bool mirrored, RenderService& render,
                       const MeshInstance* instances, size_t count, float time, const CameraView& view,
                       const SceneLighting& lighting);
    void ensureQuadIndices(size_t quads);
    void ensureScaledTarget(int width, int height);
    void releaseScaledTarget();
    /// Stretches the smaller target over the window's framebuffer and makes that current again.
    void presentScaledTarget(int width, int height);

    GlProgram skyPrograms_[2]; // with the sun, and without it for views that cannot show it
    GlProgram quadProgram_, guiProgram_, upscaleProgram_;
    LitProgram meshPrograms_[kMeshVariants]; // by MeshVariant bits
    LitProgram waterProgram_;
    const LitProgram* boundLit_ = nullptr; // the lit program in use, while no other program took over
    ScaledTarget scaled_;
    SceneLighting lighting_;        // reused from frame to frame
    std::vector<CameraView> views_; // reused from frame to frame
    std::unordered_map<const Mesh*, GpuMesh> meshes_, facetedMeshes_, untexturedMeshes_;
    std::vector<GpuTexture> textures_; // by texture id
    GLuint instanceBuffer_ = 0; // the sea's instances, as vertex attributes
    GLuint instanceBlock_ = 0;  // the mesh program's, as a uniform block
    size_t blockInstances_ = 0; // instances the block holds
    GLuint quadVao_ = 0, quadVbo_ = 0, quadEbo_ = 0;
    GLuint guiVao_ = 0, guiVbo_ = 0;
    GLuint emptyVao_ = 0;
    GLuint unmipped_ = 0; // a sampler of the first level alone, for images drawn magnified
    size_t quadIndexCapacity_ = 0; // quads the index buffer covers
    RenderStats stats_;
    bool ready_ = false;
};

} // namespace tw
