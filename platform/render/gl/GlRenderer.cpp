#include "platform/render/gl/GlRenderer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <map>

#include "platform/core/Log.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/render/gl/TexelScale.h"
#include "platform/render/gui/GuiDrawList.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/RenderService.h"
#include "platform/render/SkyCut.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace tw {
namespace {

constexpr GLuint kInstanceAttribute = 3; // four columns of the model matrix, then the colour
constexpr GLuint kCopyAttribute = 3;     // the mesh program's: which copy of the mesh a corner belongs to
constexpr GLuint kInstanceBlock = 0;     // the mesh program's uniform block binding of the instances
// A copy of the mesh per instance up to about this many corners in one draw instance: enough that the
// software rasteriser's work per instance is spread over many triangles, few enough that its vertex
// cache still holds a copy's corners.
constexpr size_t kCornersPerDrawInstance = 1024;
constexpr size_t kMostCopies = 64;
// The block's five vec4s an instance are MeshInstance as it lies in memory (std140 packs a vec4 array tight).
static_assert(sizeof(MeshInstance) == 5 * sizeof(glm::vec4));
static_assert(offsetof(MeshInstance, color) == 4 * sizeof(glm::vec4));

// A corner of the mesh program's buffer: the mesh's own, and the copy it belongs to.
struct CopyVertex {
    MeshVertex vertex;
    float copy = 0.0f;
};

glm::vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

void straightAlphaBlending() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// The most texels a pixel of any of the view's quads [first, first + count) spans (see texelsPerPixel). Only
// an orthographic view (the HUD) draws its quads flat on the screen; in any other they may be foreshortened.
float viewTexelsPerPixel(const CameraView& v, int first, int count, glm::vec2 texels) {
    if (!v.orthographic)
        return std::numeric_limits<float>::infinity();
    const glm::vec2 half(float(v.viewport.z) * 0.5f, float(v.viewport.w) * 0.5f);
    float most = 0.0f;
    for (int q = first; q < first + count; ++q) {
        std::array<glm::vec2, 4> pixels, uv;
        for (size_t k = 0; k < 4; ++k) {
            const QuadVertex& c = v.quads[size_t(q) * 4 + k];
            const glm::vec4 clip = v.viewProjection * glm::vec4(c.position, 1.0f);
            pixels[k] = (glm::vec2(clip) / clip.w + 1.0f) * half;
            uv[k] = c.uv;
        }
        most = std::max(most, texelsPerPixel(pixels, uv, texels));
    }
    return most;
}

float guiTexelsPerPixel(const GuiDrawList& list, const GuiBatch& b, glm::vec2 texels) {
    const auto& verts = list.vertices();
    float most = 0.0f;
    for (int q = b.firstQuad; q < b.firstQuad + b.quadCount; ++q) {
        std::array<glm::vec2, 4> pixels, uv;
        for (size_t k = 0; k < 4; ++k) {
            pixels[k] = verts[size_t(q) * 4 + k].position;
            uv[k] = verts[size_t(q) * 4 + k].uv;
        }
        most = std::max(most, texelsPerPixel(pixels, uv, texels));
    }
    return most;
}

glm::vec2 texelsOf(RenderService& render, int id) {
    const TextureLibrary::Entry* e = render.textures().entry(id);
    return e ? glm::vec2(float(e->image.width), float(e->image.height)) : glm::vec2(0.0f);
}

} // namespace

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    if (!ready_)
        return;
    for (auto* cache : {&meshes_, &facetedMeshes_, &untexturedMeshes_})
        for (auto& [mesh, g] : *cache) {
            glDeleteVertexArrays(1, &g.vao);
            glDeleteBuffers(1, &g.vbo);
            glDeleteBuffers(1, &g.ebo);
        }
    for (auto& t : textures_)
        if (t.id)
            glDeleteTextures(1, &t.id);
    GLuint buffers[] = {instanceBuffer_, instanceBlock_, quadVbo_, quadEbo_, guiVbo_};
    glDeleteBuffers(5, buffers);
    GLuint arrays[] = {quadVao_, guiVao_, emptyVao_};
    glDeleteVertexArrays(3, arrays);
    glDeleteSamplers(1, &unmipped_);
    releaseScaledTarget();
}

void GlRenderer::LitUniforms::find(GlProgram& p) {
    viewProj = p.uniform("uViewProj");
    eye = p.uniform("uEye");
    fog = p.uniform("uFog");
    fogColor = p.uniform("uFogColor");
    sunDir = p.uniform("uSunDir");
    sunColor = p.uniform("uSunColor");
    ambientSky = p.uniform("uAmbientSky");
    ambientGround = p.uniform("uAmbientGround");
    pointCount = p.uniform("uPointCount");
    pointPos = p.uniform("uPointPos");
    pointColor = p.uniform("uPointColor");
    pointRange = p.uniform("uPointRange");
    emission = p.uniform("uEmission");
    specular = p.uniform("uSpecular");
    texture = p.uniform("uTexture");
    wave = p.uniform("uWave");
    crestColor = p.uniform("uCrestColor");
    shallowColor = p.uniform("uShallowColor");
    shallowCount = p.uniform("uShallowCount");
    shallowArea = p.uniform("uShallowArea");
    shallowShape = p.uniform("uShallowShape");
    copies = p.uniform("uCopies");
    first = p.uniform("uFirst");
}

bool GlRenderer::init(std::string& error) {
    // Every driver takes a block of 16 kB; more than 64 kB would only lengthen the shader's array.
    GLint blockBytes = 0;
    glGetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &blockBytes);
    blockInstances_ = std::max<size_t>(1, size_t(std::clamp<GLint>(blockBytes, 16384, 65536)) / sizeof(MeshInstance));
    const std::string skyBands = "#define BANDS " + std::to_string(SkyCut::kRows) + "\n";
    // The other mesh variants are built when first drawn: a driver keeps code for every program.
    if (!buildMeshVariant(0, error) ||
        !waterProgram_.program.build("water", glsl::kWaterVertex, glsl::kWaterFragment, error) ||
        !upscaleProgram_.build("upscale", glsl::kUpscaleVertex, glsl::kUpscaleFragment, error) ||
        !skyPrograms_[0].build("sky", glsl::kSkyVertex, glsl::kSkyFragment, error, skyBands) ||
        !skyPrograms_[1].build("sky", glsl::kSkyVertex, glsl::kSkyFragment, error, skyBands + "#define NO_SUN\n") ||
        !quadProgram_.build("quad", glsl::kQuadVertex, glsl::kQuadFragment, error) ||
        !guiProgram_.build("gui", glsl::kGuiVertex, glsl::kGuiFragment, error))
        return false;
    waterProgram_.uniforms.find(waterProgram_.program);

    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &instanceBlock_);
    glGenVertexArrays(1, &emptyVao_);
    glGenSamplers(1, &unmipped_);
    glSamplerParameteri(unmipped_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(unmipped_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(unmipped_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(unmipped_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glGenBuffers(1, &quadEbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), (void*)offsetof(QuadVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), (void*)offsetof(QuadVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), (void*)offsetof(QuadVertex, color));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadEbo_);

    glGenVertexArrays(1, &guiVao_);
    glGenBuffers(1, &guiVbo_);
    glBindVertexArray(guiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, guiVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GuiVertex), (void*)offsetof(GuiVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GuiVertex), (void*)offsetof(GuiVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(GuiVertex), (void*)offsetof(GuiVertex, color));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadEbo_); // the same quad pattern
    glBindVertexArray(0);
    ensureQuadIndices(1024);
    ready_ = true;
    return true;
}

void GlRenderer::ensureQuadIndices(size_t quads) {
    if (quads <= quadIndexCapacity_)
        return;
    size_t cap = std::max<size_t>(quads, quadIndexCapacity_ * 2);
    std::vector<uint32_t> idx(cap * 6);
    for (size_t q = 0; q < cap; ++q) {
        uint32_t b = uint32_t(q * 4);
        uint32_t* p = &idx[q * 6];
        p[0] = b;
        p[1] = b + 1;
        p[2] = b + 2;
        p[3] = b;
        p[4] = b + 2;
        p[5] = b + 3;
    }
    // The element buffer binding is part of each VAO; both quad VAOs share this buffer.
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadEbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    quadIndexCapacity_ = cap;
}

namespace {

// The mesh as the faceted mesh program draws it. Flat outputs come from a triangle's last corner (GL's
// provoking vertex), so each triangle needs one corner of its own that carries its face's normal (towards its
// front; the shader turns it to the eye). Its other corners are shared with the neighbours that lie on the same
// point with the same uv, so the driver shades about one vertex per triangle instead of three.
// Drawn without a texture, corners on one point share whatever their uv (a box's faces then share its eight
// corners instead of four each).
void facetedVertices(const Mesh& mesh, bool textured, std::vector<MeshVertex>& vertices,
                     std::vector<uint32_t>& indices) {
    vertices.clear();
    indices.clear();
    // Keyed by the bits of the position and uv: no float comparisons to trip over.
    std::map<std::array<uint32_t, 5>, uint32_t> byCorner;
    std::vector<uint32_t> sharedOf(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const MeshVertex& v = mesh.vertices[i];
        const glm::vec2 uv = textured ? v.uv : glm::vec2(0.0f);
        const float values[5] = {v.position.x, v.position.y, v.position.z, uv.x, uv.y};
        std::array<uint32_t, 5> key;
        std::memcpy(key.data(), values, sizeof values);
        const auto [it, added] = byCorner.emplace(key, uint32_t(vertices.size()));
        if (added)
            vertices.push_back(v);
        sharedOf[i] = it->second;
    }
    std::vector<bool> claimed(vertices.size(), false); // already some triangle's last corner
    const size_t triangles = mesh.indices.size() / 3;
    indices.reserve(triangles * 3);
    for (size_t t = 0; t < triangles; ++t) {
        const uint32_t* source = &mesh.indices[t * 3];
        if (source[0] >= mesh.vertices.size() || source[1] >= mesh.vertices.size() ||
            source[2] >= mesh.vertices.size())
            continue; // a broken index: the triangle is left out rather than read past the vertices
        const glm::vec3 a = mesh.vertices[source[0]].position, b = mesh.vertices[source[1]].position,
                        c = mesh.vertices[source[2]].position;
        // Counter-clockwise on screen is the front; in the left-handed world cross(b - a, c - a) points in.
        glm::vec3 normal = -glm::cross(b - a, c - a);
        const float length = glm::length(normal);
        normal = length > 0.0f ? normal / length : glm::vec3(0.0f); // none: a triangle with no area draws nothing
        uint32_t corner[3] = {sharedOf[source[0]], sharedOf[source[1]], sharedOf[source[2]]};
        int last = -1;
        for (int k = 2; k >= 0 && last < 0; --k)
            if (!claimed[corner[k]])
                last = k;
        if (last < 0) { // every corner is taken: this triangle gets a copy of its own
            vertices.push_back(vertices[corner[2]]);
            claimed.push_back(false);
            corner[2] = uint32_t(vertices.size() - 1);
            last = 2;
        }
        claimed[corner[last]] = true;
        vertices[corner[last]].normal = normal;
        // Turning the corners round keeps the winding; the triangle's own corner goes last.
        for (int k = 1; k <= 3; ++k)
            indices.push_back(corner[(last + k) % 3]);
    }
}

// Attributes 0-2 (position, normal, uv) from a MeshVertex lying `offset` bytes into each vertex of `stride`.
void meshVertexAttributes(GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)(offset + offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)(offset + offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)(offset + offsetof(MeshVertex, uv)));
}

} // namespace

GlRenderer::GpuMesh& GlRenderer::gpuMesh(const Mesh& mesh, bool faceted, bool textured) {
    auto& cache = !faceted ? meshes_ : (textured ? facetedMeshes_ : untexturedMeshes_);
    auto it = cache.find(&mesh);
    if (it != cache.end())
        return it->second;
    GpuMesh g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    if (faceted) {
        std::vector<MeshVertex> corners;
        std::vector<uint32_t> indices;
        facetedVertices(mesh, textured, corners, indices);
        const size_t copies = std::clamp<size_t>(kCornersPerDrawInstance / std::max<size_t>(1, corners.size()), 1,
                                                 std::min(kMostCopies, blockInstances_));
        std::vector<CopyVertex> vertices;
        vertices.reserve(corners.size() * copies);
        std::vector<uint32_t> allIndices;
        allIndices.reserve(indices.size() * copies);
        for (size_t c = 0; c < copies; ++c) {
            for (const MeshVertex& v : corners)
                vertices.push_back({v, float(c)});
            const uint32_t base = uint32_t(c * corners.size());
            for (uint32_t i : indices)
                allIndices.push_back(base + i);
        }
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(CopyVertex)), vertices.data(),
                     GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(allIndices.size() * sizeof(uint32_t)), allIndices.data(),
                     GL_STATIC_DRAW);
        meshVertexAttributes(sizeof(CopyVertex), offsetof(CopyVertex, vertex));
        glEnableVertexAttribArray(kCopyAttribute);
        glVertexAttribPointer(kCopyAttribute, 1, GL_FLOAT, GL_FALSE, sizeof(CopyVertex),
                              (void*)offsetof(CopyVertex, copy));
        g.indexCount = GLsizei(indices.size());
        g.copies = int(copies);
    } else {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(MeshVertex)), mesh.vertices.data(),
                     GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        meshVertexAttributes(sizeof(MeshVertex), 0);
        for (GLuint a = kInstanceAttribute; a < kInstanceAttribute + 5; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        g.indexCount = GLsizei(mesh.indices.size());
    }
    glBindVertexArray(0);
    return cache.emplace(&mesh, g).first->second;
}

namespace {

struct PixelFormat {
    GLint inner;
    GLenum format;
    int channels;
};

// A coverage image is one byte a pixel read back as white with that alpha: a quarter of the memory,
// sampled the same.
PixelFormat pixelFormatOf(const TextureLibrary::Entry& e) {
    return e.coverage ? PixelFormat{GL_R8, GL_RED, 1} : PixelFormat{GL_RGBA8, GL_RGBA, 4};
}

// A sprite whose pixels are in the sprite cache is read a band of rows at a time: each band goes up into the
// first level when `upload`, and the second level is halved from the bands as they pass when `half` is
// given: a large image is never whole in memory beside the driver's own copy. Halving band by band gives
// the whole image's level only when every band has an even number of rows.
bool readFromSpriteCache(const TextureLibrary& textures, int id, const Image& size, bool upload, Image* half) {
    if (half && size.height % 2 != 0)
        return false;
    if (half)
        *half = Image::blank(std::max(1, size.width / 2), size.height / 2);
    if (upload)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const std::size_t halfRow = std::size_t(std::max(1, size.width / 2)) * 4;
    bool fits = true;
    const bool read = textures.readBands(id, [&](const Image& band, int firstRow) {
        if (upload)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, band.width, band.height, GL_RGBA, GL_UNSIGNED_BYTE,
                            band.pixels.data());
        if (!half)
            return;
        const Image halved = halfSize(band);
        fits = fits && band.height % 2 == 0 && halved.pixels.size() == halfRow * std::size_t(band.height / 2);
        if (fits)
            std::copy(halved.pixels.begin(), halved.pixels.end(),
                      half->pixels.begin() + std::ptrdiff_t(halfRow * std::size_t(firstRow / 2)));
    });
    return read && fits;
}

// Halves `source` (level `level` of the bound texture) down to one pixel, each level going up as it is
// made; the last level made. The smaller levels are made here, not by glGenerateMipmap: a software
// rasteriser makes them by drawing into the texture, keeps taking it for a render target afterwards, and
// then waits for every queued draw to finish each time a later frame samples it.
int uploadSmallerLevels(const Image& source, int level, PixelFormat f) {
    const Image* from = &source;
    Image smaller;
    while (from->width > 1 || from->height > 1) {
        smaller = halfSize(*from, f.channels);
        if (smaller.empty())
            break; // a malformed image: the levels made so far are all there is
        glTexImage2D(GL_TEXTURE_2D, ++level, f.inner, smaller.width, smaller.height, 0, f.format, GL_UNSIGNED_BYTE,
                     smaller.pixels.data());
        from = &smaller;
    }
    return level;
}

// Puts `image` up as level `level` and halves it down from there; the last level made.
int uploadLevelAndSmaller(const Image& image, int level, PixelFormat f) {
    glTexImage2D(GL_TEXTURE_2D, level, f.inner, image.width, image.height, 0, f.format, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    return uploadSmallerLevels(image, level, f);
}

// The last level of an image's whole mip chain: halved, rounding down, until one pixel.
int fullChainTop(const Image& image) {
    int top = 0;
    for (int w = image.width, h = image.height; w > 1 || h > 1; w = std::max(1, w / 2), h = std::max(1, h / 2))
        ++top;
    return top;
}

} // namespace

GLuint GlRenderer::texture(RenderService& render, int id, bool withLevels) {
    const TextureLibrary::Entry* e = render.textures().entry(id);
    if (!e || e->image.empty())
        return 0;
    if (size_t(id) >= textures_.size())
        textures_.resize(size_t(id) + 1);
    GpuTexture& t = textures_[size_t(id)];
    if (t.id && t.version == e->version) {
        if (withLevels && !t.levels)
            addSmallerLevels(render, id, t);
        return t.id;
    }
    bool banded = e->inSpriteCache && e->image.pixels.empty();
    if (e->image.pixels.empty() && !banded)
        return 0; // released after another context took it; nothing to upload
    if (!t.id)
        glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up as they are (top row first), so v = 0 samples the image's top.
    const PixelFormat f = pixelFormatOf(*e);
    // The driver sizes the storage when the first level goes up, for that level alone unless told of more:
    // told the whole chain first, it never holds the first level twice (alone, and again in the chain's
    // storage it moves to when the second level follows).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, withLevels ? fullChainTop(e->image) : 0);
    Image half;
    if (banded && !readFromSpriteCache(render.textures(), id, e->image, true, withLevels ? &half : nullptr)) {
        render.textures().bringPixelsBack(id); // the cache lost it since: read or painted whole after all
        banded = false;
    }
    if (!banded)
        glTexImage2D(GL_TEXTURE_2D, 0, f.inner, e->image.width, e->image.height, 0, f.format, GL_UNSIGNED_BYTE,
                     e->image.pixels.data());
    const GLint whiteWithAlpha[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    const GLint asStored[] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, e->coverage ? whiteWithAlpha : asStored);
    // An image drawn only magnified never reads its smaller levels (a third more memory in the driver): they
    // are made the first time a draw needs them.
    int top = 0;
    if (withLevels && banded) { // the second level came with the bands
        top = uploadLevelAndSmaller(half, 1, f);
    } else if (withLevels) {
        top = uploadSmallerLevels(e->image, 0, f);
    }
    // A chain cut short (a malformed image, or none made yet) still samples: the levels that exist are all
    // there is.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, top);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, e->placeholder ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.version = e->version;
    t.levels = withLevels;
    // The GPU has it now; a CPU copy of every sprite would only add to the peak memory.
    render.textures().releasePixels(id);
    return t.id;
}

void GlRenderer::addSmallerLevels(RenderService& render, int id, GpuTexture& t) {
    const TextureLibrary::Entry* e = render.textures().entry(id);
    if (!e)
        return;
    const PixelFormat f = pixelFormatOf(*e);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int top = 0;
    Image source;
    if (e->inSpriteCache && e->image.pixels.empty() &&
        readFromSpriteCache(render.textures(), id, e->image, false, &source)) {
        top = uploadLevelAndSmaller(source, 1, f);
    } else {
        // Its pixels went once the GPU had them: the driver's copy of the first level is the source.
        source = Image{e->image.width, e->image.height, {}};
        source.pixels.resize(std::size_t(source.width) * std::size_t(source.height) * std::size_t(f.channels));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, f.format, GL_UNSIGNED_BYTE, source.pixels.data());
        top = uploadSmallerLevels(source, 0, f);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, top);
    t.levels = true;
}

void GlRenderer::bindQuadTexture(RenderService& render, int id, float texelsPerPixel) {
    glActiveTexture(GL_TEXTURE0);
    const TextureLibrary::Entry* e = render.textures().entry(id);
    // The placeholder's checker keeps its sharp texels: its own filters stay.
    const bool magnified = e && !e->placeholder && texelsPerPixel <= kMostTexelsMagnified;
    const GLuint t = texture(render, id, !magnified);
    glBindTexture(GL_TEXTURE_2D, t);
    glBindSampler(0, t && magnified ? unmipped_ : 0);
}

void GlRenderer::drawEmpty(int width, int height) {
    stats_ = RenderStats{};
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::ensureScaledTarget(int width, int height) {
    if (scaled_.framebuffer && scaled_.width == width && scaled_.height == height)
        return;
    releaseScaledTarget();
    glGenFramebuffers(1, &scaled_.framebuffer);
    glGenTextures(1, &scaled_.color);
    glGenRenderbuffers(1, &scaled_.depth);
    glBindTexture(GL_TEXTURE_2D, scaled_.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, scaled_.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, scaled_.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scaled_.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scaled_.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::warning("the driver refuses the 3D target of " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels; the 3D view draws at full size");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    scaled_.width = width;
    scaled_.height = height;
}

void GlRenderer::releaseScaledTarget() {
    if (!scaled_.framebuffer)
        return;
    glDeleteFramebuffers(1, &scaled_.framebuffer);
    glDeleteTextures(1, &scaled_.color);
    glDeleteRenderbuffers(1, &scaled_.depth);
    scaled_ = ScaledTarget{};
}

void GlRenderer::presentScaledTarget(int width, int height) {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    upscaleProgram_.use();
    upscaleProgram_.set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scaled_.color);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
    stats_.triangles += 1;
}

void GlRenderer::drawScene(RenderService& render, float time, int width, int height) {
    stats_ = RenderStats{};
    for (int id : render.takeUploadsAhead())
        texture(render, id, false); // how it will be drawn is not known yet
    RenderQueue::lighting(render, lighting_);
    const size_t n = RenderQueue::buildAll(render, lighting_, views_);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // A first camera over the whole window that clears its depth and fills every pixel (with its sky or its
    // background colour) leaves nothing of a clear before it to be seen: a software rasteriser would still
    // write the whole frame once more for it.
    const CameraView* first = n > 0 ? &views_[0] : nullptr;
    const glm::ivec4 window(0, 0, width, height);
    const bool firstFillsWindow = first && !first->scaled && first->viewport == window && first->scissor == window &&
                                  (first->clear == CameraClear::Skybox || first->clear == CameraClear::SolidColor);
    if (!firstFillsWindow) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    bool inScaled = false;
    for (size_t i = 0; i < n; ++i) {
        const CameraView& view = views_[i];
        if (view.scaled && !inScaled) {
            const glm::ivec2 size = RenderQueue::scaledSize({width, height}, render.renderScale());
            ensureScaledTarget(size.x, size.y);
            glBindFramebuffer(GL_FRAMEBUFFER, scaled_.framebuffer);
            glViewport(0, 0, size.x, size.y);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            inScaled = true;
        } else if (!view.scaled && inScaled) {
            presentScaledTarget(width, height);
            inScaled = false;
        }
        ++stats_.cameras;
        stats_.visibleRenderers += view.visible;
        stats_.culledRenderers += view.culled;
        // A HUD that draws only blended images tests no depth (see drawView); unless a later camera keeps
        // the depth it leaves, its clear is a whole frame of writes for nothing.
        bool depthUnused = view.clear == CameraClear::Depth && view.opaque.empty() && !view.scaled;
        for (size_t j = i + 1; j < n && depthUnused; ++j)
            depthUnused = !views_[j].scaled && views_[j].clear != CameraClear::Nothing;
        drawView(render, view, lighting_, time, depthUnused);
    }
    if (inScaled)
        presentScaledTarget(width, height);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
}

void GlRenderer::setWorldUniforms(GlProgram& p, const CameraView& v, const SceneLighting& l) {
    const RenderEnvironment& env = l.environment;
    p.set("uViewProj", v.viewProjection);
    p.set("uEye", v.eye);
    p.set("uFog", glm::vec4(float(int(env.fogMode)), env.fogStart, env.fogEnd, env.fogDensity));
    p.set("uFogColor", rgb(env.fogColor));
}

void GlRenderer::drawSky(const CameraView& v, const SceneLighting& l) {
    const RenderEnvironment& env = l.environment;
    GlProgram& sky = skyPrograms_[RenderQueue::sunInView(v, l) ? 0 : 1];
    sky.use();
    sky.set("uInvViewProj", glm::inverse(v.viewProjection));
    sky.set("uTop", rgb(env.skyTop));
    sky.set("uHorizon", rgb(env.skyHorizon));
    sky.set("uBottom", rgb(env.skyBottom));
    sky.set("uSunDir", l.sunDirection);
    sky.set("uSunColor", l.sunColor);
    sky.set("uSunDisc", v.orthographic ? 0.0f : env.sunDisc);
    // A view built elsewhere without its bands draws the sky over the whole viewport.
    static const glm::vec4 kWhole(-1.0f, -1.0f, 1.0f, 1.0f);
    const size_t bands = std::min<size_t>(v.skyBands.size(), SkyCut::kRows);
    glUniform4fv(sky.uniform("uBands"), bands ? GLsizei(bands) : 1, bands ? &v.skyBands[0].x : &kWhole.x);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(std::max<size_t>(bands, 1) * 6));
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
    stats_.triangles += (long long)std::max<size_t>(bands, 1) * 2;
}

void GlRenderer::setLitUniforms(const LitUniforms& u, const CameraView& v, const SceneLighting& l) {
    const RenderEnvironment& env = l.environment;
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, &v.viewProjection[0][0]);
    glUniform3f(u.eye, v.eye.x, v.eye.y, v.eye.z);
    glUniform4f(u.fog, float(int(env.fogMode)), env.fogStart, env.fogEnd, env.fogDensity);
    const glm::vec3 fog = rgb(env.fogColor);
    glUniform3f(u.fogColor, fog.x, fog.y, fog.z);
    glUniform3f(u.sunDir, l.sunDirection.x, l.sunDirection.y, l.sunDirection.z);
    glUniform3f(u.sunColor, l.sunColor.x, l.sunColor.y, l.sunColor.z);
    const glm::vec3 sky = rgb(env.ambientSky) * env.ambientIntensity;
    const glm::vec3 ground = rgb(env.ambientGround) * env.ambientIntensity;
    glUniform3f(u.ambientSky, sky.x, sky.y, sky.z);
    glUniform3f(u.ambientGround, ground.x, ground.y, ground.z);
    glUniform1i(u.texture, 0);
    const int n = int(std::min<size_t>(v.points.size(), RenderQueue::kMaxPointLights));
    glUniform1i(u.pointCount, n);
    glm::vec3 pos[RenderQueue::kMaxPointLights], color[RenderQueue::kMaxPointLights];
    float range[RenderQueue::kMaxPointLights];
    for (int i = 0; i < n; ++i) {
        pos[i] = v.points[size_t(i)].position;
        color[i] = v.points[size_t(i)].color;
        range[i] = v.points[size_t(i)].range;
    }
    if (n > 0) {
        glUniform3fv(u.pointPos, n, &pos[0].x);
        glUniform3fv(u.pointColor, n, &color[0].x);
        glUniform1fv(u.pointRange, n, range);
    }
    if (u.shallowCount < 0)
        return; // the mesh program: no sea to colour
    const int s = int(std::min<size_t>(v.shallows.size(), RenderQueue::kMaxShallows));
    glUniform1i(u.shallowCount, s);
    glm::vec4 area[RenderQueue::kMaxShallows];
    glm::vec3 shape[RenderQueue::kMaxShallows];
    for (int i = 0; i < s; ++i) {
        const ShallowArea& a = v.shallows[size_t(i)];
        area[i] = {a.centre, 1.0f / a.radius};
        shape[i] = {a.axis, 1.0f / a.fade};
    }
    if (s > 0) {
        glUniform4fv(u.shallowArea, s, &area[0].x);
        glUniform3fv(u.shallowShape, s, &shape[0].x);
    }
}

bool GlRenderer::buildMeshVariant(int bits, std::string& error) {
    std::string defines;
    if (bits & kTextured)
        defines += "#define TEXTURED\n";
    if (bits & kSpecular)
        defines += "#define SPECULAR\n";
    if (bits & kUnlit)
        defines += "#define UNLIT\n";
    if (bits & kPointLights)
        defines += "#define POINT_LIGHTS\n";
    defines += "#define INSTANCE_VECS " + std::to_string(blockInstances_ * 5) + "\n";
    LitProgram& p = meshPrograms_[bits];
    if (!p.program.build("mesh", glsl::kMeshVertex, glsl::kMeshFragment, error, defines))
        return false;
    const GLuint block = glGetUniformBlockIndex(p.program.id(), "Instances");
    if (block != GL_INVALID_INDEX)
        glUniformBlockBinding(p.program.id(), block, kInstanceBlock);
    p.uniforms.find(p.program);
    return true;
}

const GlRenderer::LitUniforms* GlRenderer::useLitProgram(const Material& m, bool textured, const CameraView& v,
                                                         const SceneLighting& l) {
    LitProgram* p = &waterProgram_;
    if (m.shading != Shading::Water) {
        int bits = textured ? kTextured : 0;
        if (m.shading == Shading::Unlit)
            bits |= kUnlit; // unlit surfaces catch no light
        else
            bits |= (m.specular > 0.0f ? kSpecular : 0) | (v.points.empty() ? 0 : kPointLights);
        p = &meshPrograms_[bits];
        if (!p->program.id()) {
            if (p->failed)
                return nullptr;
            std::string error;
            if (!buildMeshVariant(bits, error)) {
                p->failed = true;
                Log::error("the mesh program's variant " + std::to_string(bits) +
                           " does not build; its meshes are left out: " + error);
                return nullptr;
            }
        }
    }
    if (boundLit_ != p) {
        p->program.use();
        boundLit_ = p;
    }
    if (!p->viewSet) {
        setLitUniforms(p->uniforms, v, l);
        p->viewSet = true;
    }
    return &p->uniforms;
}

void GlRenderer::drawInstances(const Mesh& mesh, const Material& m, bool mirrored, RenderService& render,
                               const MeshInstance* inst, size_t count, float time, const CameraView& v,
                               const SceneLighting& l) {
    const bool water = m.shading == Shading::Water;
    GLuint tex = 0;
    if (!m.texture.empty() && !water)
        tex = texture(render, render.textures().get(m.texture).id);
    const LitUniforms* program = useLitProgram(m, tex != 0, v, l);
    if (!program)
        return;
    const LitUniforms& u = *program;
    GpuMesh& g = gpuMesh(mesh, !water, tex != 0);
    glUniform4f(u.wave, m.waveHeight, m.waveLength, m.waveSpeed, time);
    const glm::vec3 crest = rgb(m.crestColor), emission = rgb(m.emission);
    glUniform3f(u.crestColor, crest.x, crest.y, crest.z);
    if (u.shallowColor >= 0) {
        const glm::vec3 shallow = rgb(m.shallowColor);
        glUniform3f(u.shallowColor, shallow.x, shallow.y, shallow.z);
    }
    glUniform3f(u.emission, emission.x, emission.y, emission.z);
    glUniform1f(u.specular, m.specular);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    if (m.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    glFrontFace(mirrored ? GL_CW : GL_CCW);

    glBindVertexArray(g.vao);
    if (water) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * sizeof(MeshInstance)), inst, GL_STREAM_DRAW);
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(kInstanceAttribute + c, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  (void*)(offsetof(MeshInstance, model) + c * sizeof(glm::vec4)));
        glVertexAttribPointer(kInstanceAttribute + 4, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              (void*)offsetof(MeshInstance, color));
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
        ++stats_.drawCalls;
    } else {
        // The batch a block at a time, in whole draw instances of g.copies each; the copies left over go
        // as one plain draw of that many copies. The order of the triangles stays the batch's.
        const size_t copies = size_t(g.copies);
        const size_t perBlock = std::max<size_t>(1, blockInstances_ / copies) * copies;
        glUniform1i(u.copies, g.copies);
        glBindBuffer(GL_UNIFORM_BUFFER, instanceBlock_);
        for (size_t start = 0; start < count; start += perBlock) {
            const size_t n = std::min(perBlock, count - start);
            // Storage of the block's full size, so the shader's array never reads past the buffer; the
            // buffer is new each time, so no draw still queued is kept waiting on it.
            glBufferData(GL_UNIFORM_BUFFER, GLsizeiptr(blockInstances_ * sizeof(MeshInstance)), nullptr,
                         GL_STREAM_DRAW);
            glBufferSubData(GL_UNIFORM_BUFFER, 0, GLsizeiptr(n * sizeof(MeshInstance)), inst + start);
            glBindBufferBase(GL_UNIFORM_BUFFER, kInstanceBlock, instanceBlock_);
            const size_t whole = n / copies, rest = n % copies;
            if (whole > 0) {
                glUniform1i(u.first, 0);
                glDrawElementsInstanced(GL_TRIANGLES, GLsizei(size_t(g.indexCount) * copies), GL_UNSIGNED_INT,
                                        nullptr, GLsizei(whole));
                ++stats_.drawCalls;
            }
            if (rest > 0) {
                glUniform1i(u.first, GLint(whole * copies));
                glDrawElements(GL_TRIANGLES, GLsizei(size_t(g.indexCount) * rest), GL_UNSIGNED_INT, nullptr);
                ++stats_.drawCalls;
            }
        }
    }
    stats_.triangles += (long long)(g.indexCount / 3) * (long long)count;
}

void GlRenderer::drawView(RenderService& render, const CameraView& v, const SceneLighting& l, float time,
                          bool depthUnused) {
    if (v.viewport.z <= 0 || v.viewport.w <= 0 || v.scissor.z <= 0 || v.scissor.w <= 0)
        return;
    glViewport(v.viewport.x, v.viewport.y, v.viewport.z, v.viewport.w);
    glScissor(v.scissor.x, v.scissor.y, v.scissor.z, v.scissor.w);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (v.clear) {
    case CameraClear::Skybox: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClear::SolidColor:
        glClearColor(v.background.r, v.background.g, v.background.b, v.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::Depth:
        if (!depthUnused)
            glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::Nothing: break;
    }

    // Solid meshes, front to back (the queue's order).
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    boundLit_ = nullptr;
    for (LitProgram& p : meshPrograms_)
        p.viewSet = false;
    waterProgram_.viewSet = false;
    for (const MeshBatch& b : v.opaque)
        drawInstances(*b.mesh, *b.material, b.mirrored, render, v.instances.data() + b.first, b.count, time, v, l);
    if (v.clear == CameraClear::Skybox)
        drawSky(v, l);

    // Blended draws, in the queue's order; quads go up once for the whole view.
    if (v.transparent.empty())
        return;
    straightAlphaBlending();
    glDepthMask(GL_FALSE);
    // Over a depth buffer just cleared, with nothing solid drawn into it, every test passes: skipping the
    // test spares reading the depth of each pixel (a HUD drawn over the whole screen).
    if (v.opaque.empty() && v.clear != CameraClear::Nothing)
        glDisable(GL_DEPTH_TEST);
    if (!v.quads.empty()) {
        ensureQuadIndices(v.quads.size() / 4);
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.quads.size() * sizeof(QuadVertex)), v.quads.data(), GL_STREAM_DRAW);
    }
    enum class Bound { None, Mesh, Quad } bound = Bound::None;
    for (size_t i = 0; i < v.transparent.size(); ++i) {
        const TransparentDraw& d = v.transparent[i];
        if (d.mesh) {
            if (bound != Bound::Mesh) {
                boundLit_ = nullptr; // the quad program took over
                glBindSampler(0, 0); // and a mesh's texture samples through its own levels
            }
            bound = Bound::Mesh;
            drawInstances(*d.mesh, *d.material, d.mirrored, render, &d.instance, 1, time, v, l);
            continue;
        }
        if (bound != Bound::Quad) {
            quadProgram_.use();
            setWorldUniforms(quadProgram_, v, l);
            quadProgram_.set("uTexture", 0);
            glDisable(GL_CULL_FACE);
            glBindVertexArray(quadVao_);
            bound = Bound::Quad;
        }
        // Neighbouring runs of one texture that follow each other in the buffer go as one draw.
        int first = d.firstQuad, count = d.quadCount;
        while (i + 1 < v.transparent.size() && !v.transparent[i + 1].mesh && v.transparent[i + 1].texture == d.texture &&
               v.transparent[i + 1].additive == d.additive && v.transparent[i + 1].firstQuad == first + count) {
            count += v.transparent[i + 1].quadCount;
            ++i;
        }
        if (count <= 0)
            continue;
        bindQuadTexture(render, d.texture, viewTexelsPerPixel(v, first, count, texelsOf(render, d.texture)));
        if (d.additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_INT, (void*)(size_t(first) * 6 * sizeof(uint32_t)));
        if (d.additive)
            straightAlphaBlending();
        ++stats_.drawCalls;
        stats_.triangles += count * 2;
    }
    glBindSampler(0, 0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::drawGui(RenderService& render, const GuiDrawList& list, int width, int height) {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    const auto& verts = list.vertices();
    if (verts.empty())
        return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    straightAlphaBlending();
    ensureQuadIndices(verts.size() / 4);
    guiProgram_.use();
    guiProgram_.set("uScreen", glm::vec2(float(width), float(height)));
    guiProgram_.set("uTexture", 0);
    glBindVertexArray(guiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, guiVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(GuiVertex)), verts.data(), GL_STREAM_DRAW);
    // The GUI VAO shares the quad index buffer; rebinding it keeps it current after a resize.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadEbo_);
    for (const GuiBatch& b : list.batches()) {
        bindQuadTexture(render, b.texture, guiTexelsPerPixel(list, b, texelsOf(render, b.texture)));
        glDrawElements(GL_TRIANGLES, GLsizei(b.quadCount * 6), GL_UNSIGNED_INT,
                       (void*)(size_t(b.firstQuad) * 6 * sizeof(uint32_t)));
        ++stats_.drawCalls;
        ++stats_.guiDrawCalls;
        stats_.triangles += b.quadCount * 2;
    }
    stats_.guiQuads = list.quadCount();
    glBindSampler(0, 0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

Image GlRenderer::readPixels(int width, int height) const {
    Image img = Image::blank(width, height);
    std::vector<uint8_t> rows(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const size_t stride = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(img.at(0, y), &rows[size_t(height - 1 - y) * stride], stride);
    for (size_t i = 3; i < img.pixels.size(); i += 4)
        img.pixels[i] = 255;
    return img;
}

} // namespace tw
