#include "platform/render/RenderQueue.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/render/particles/ParticleSystemRenderer.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/RenderService.h"
#include "platform/render/SeaShallows.h"
#include "platform/render/SkyCut.h"
#include "platform/render/sprites/SpriteRenderer.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace tw {
namespace {

glm::vec4 tint(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Depth along the view axis, not straight-line distance: with the eye at the origin looking down
// +z, the point (3, 0, 4) has depth 4, not 5. Points behind the eye come out negative.
float depthOf(const CameraView& v, const glm::vec3& p) { return glm::dot(p - v.eye, v.forward); }

// From the eye to the nearest point of the bounds (0 inside them): how the sea's pieces are ordered.
float distanceToBounds(const CameraView& v, const Bounds& b) {
    return glm::length(glm::max(glm::abs(v.eye - b.center) - b.extents, glm::vec3(0.0f)));
}

// uv holds left, top, right, bottom in x, y, z, w. Exactly four vertices go in per call, which is
// what lets callers use quads.size() / 4 as the next quad's index.
void addQuad(CameraView& v, const std::array<glm::vec3, 4>& c, glm::vec4 uv, glm::vec4 color) {
    // Corners run bottom-left, bottom-right, top-right, top-left; v grows downwards in the image.
    v.quads.push_back({c[0], {uv.x, uv.w}, color});
    v.quads.push_back({c[1], {uv.z, uv.w}, color});
    v.quads.push_back({c[2], {uv.z, uv.y}, color});
    v.quads.push_back({c[3], {uv.x, uv.y}, color});
}

void addSprite(CameraView& v, RenderService& render, const SpriteRenderer& s, int& sequence) {
    if (s.sprite.empty())
        return;
    Texture t = render.textures().get(s.sprite.name);
    glm::vec4 px = s.pixelRect();
    if (!t.valid() || px.z <= 0 || px.w <= 0)
        return;
    // Pixels to 0..1: a 16x16 rectangle at (32, 0) in a 64x64 texture gives 0.5, 0, 0.75, 0.25.
    glm::vec4 uv{px.x / float(t.width), px.y / float(t.height), (px.x + px.z) / float(t.width),
                 (px.y + px.w) / float(t.height)};
    // Flipping swaps texture edges and leaves the corners alone, so the quad keeps its place and
    // winding.
    if (s.flipX)
        std::swap(uv.x, uv.z);
    if (s.flipY)
        std::swap(uv.y, uv.w);
    TransparentDraw d;
    d.sortingOrder = s.sortingOrder;
    d.distance = depthOf(v, s.transform().position());
    d.sequence = sequence++;
    d.texture = t.id;
    // Must be read before addQuad appends: with 12 vertices already stored, this sprite is quad 3.
    d.firstQuad = int(v.quads.size() / 4);
    d.quadCount = 1;
    addQuad(v, s.worldCorners(), uv, s.color.vec());
    v.transparent.push_back(d);
}

// Emits one draw per run of neighbouring glyphs that share an atlas. Glyphs in the order regular,
// regular, bold, regular make three draws; all have the same order and distance, so their sequence
// numbers keep them in reading order.
void addText(CameraView& v, RenderService& render, const TextMesh& text, int& sequence) {
    const TextLayoutResult& layout = text.layout();
    if (layout.glyphs.empty())
        return;
    const glm::mat4& m = text.transform().localToWorldMatrix();
    auto world = [&](glm::vec2 p) {
        glm::vec2 l = text.localPoint(p);
        return glm::vec3(m * glm::vec4(l, 0.0f, 1.0f));
    };
    const float distance = depthOf(v, text.transform().position());
    TransparentDraw* run = nullptr;
    for (const LaidOutGlyph& g : layout.glyphs) {
        Texture atlas = render.fontTexture(g.face);
        if (!run || run->texture != atlas.id) {
            TransparentDraw d;
            d.sortingOrder = text.sortingOrder;
            d.distance = distance;
            d.sequence = sequence++;
            d.texture = atlas.id;
            d.firstQuad = int(v.quads.size() / 4);
            v.transparent.push_back(d);
            // Points into a vector that may reallocate when it grows. That holds up because this
            // loop alone adds draws here, and run is taken afresh after each push.
            run = &v.transparent.back();
        }
        // Layout y grows downwards: p1.y is the glyph's bottom.
        addQuad(v, {world({g.p0.x, g.p1.y}), world({g.p1.x, g.p1.y}), world({g.p1.x, g.p0.y}), world({g.p0.x, g.p0.y})},
                {g.uv0.x, g.uv0.y, g.uv1.x, g.uv1.y}, g.color.vec());
        ++run->quadCount;
    }
}

// A system with no ParticleSystemRenderer still draws, with the default dot, white, order 0 and
// normal blending. One whose renderer is disabled draws nothing.
void addParticles(CameraView& v, RenderService& render, const ParticleSystem& ps, int& sequence) {
    const auto& particles = ps.particles();
    if (particles.empty())
        return;
    const ParticleSystemRenderer* look = ps.gameObject().getComponent<ParticleSystemRenderer>();
    if (look && !look->enabled())
        return;
    Texture t = look && !look->sprite.empty() ? render.textures().get(look->sprite.name) : render.particleTexture();
    const Color tintColor = look ? look->color : Color::white();
    // Billboards: the camera's own right and up, so every quad faces the screen.
    const glm::mat4 inv = glm::inverse(v.view);
    // The first two columns of the inverse view matrix are the camera's x and y axes in world
    // space.
    const glm::vec3 right = glm::vec3(inv[0]), up = glm::vec3(inv[1]);
    TransparentDraw d;
    d.sortingOrder = look ? look->sortingOrder : 0;
    // The whole system sorts as a single draw from its transform's position; its particles keep
    // the order of their array.
    d.distance = depthOf(v, ps.transform().position());
    d.sequence = sequence++;
    d.texture = t.id;
    d.firstQuad = int(v.quads.size() / 4);
    d.additive = look && look->additive;
    for (const Particle& p : particles) {
        glm::vec3 c = ps.worldPosition(p);
        glm::vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        glm::vec4 col = tint(p.color, tintColor);
        addQuad(v, {c - r - u, c + r - u, c + r + u, c - r + u}, {0, 0, 1, 1}, col);
        ++d.quadCount;
    }
    v.transparent.push_back(d);
}

// Orders `items` nearest first by `distance` and keeps the first `most`. An insertion sort: stable, and no
// buffer from the heap (there are a handful each frame).
template <class T, class Distance> void keepNearest(std::vector<T>& items, int most, Distance distance) {
    for (size_t i = 1; i < items.size(); ++i)
        for (size_t j = i; j > 0 && distance(items[j]) < distance(items[j - 1]); --j)
            std::swap(items[j], items[j - 1]);
    if (int(items.size()) > most)
        items.resize(size_t(most));
}

// The mesh to draw for an instance: the coarsest stand-in whose widest facet still covers no more than
// kCoarserFacetPixels at the nearest depth of the instance's bounds, or the mesh itself. Conservative
// throughout: the largest of the model's scales, and a facet seen as far out as the view's corners, where
// the projection stretches it the most.
const Mesh* detailFor(const CameraView& v, const Mesh* mesh, const glm::mat4& model, const Bounds& b) {
    if (!mesh->coarser || v.viewport.w <= 0)
        return mesh;
    const float scale =
        std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
    const float tanX = 1.0f / std::abs(v.projection[0][0]), tanY = 1.0f / std::abs(v.projection[1][1]);
    float perUnit = std::abs(v.projection[1][1]) * 0.5f * float(v.viewport.w); // pixels a metre, at a metre's depth
    if (!v.orthographic) {
        const float nearest = depthOf(v, b.center) - glm::dot(b.extents, glm::abs(v.forward));
        if (nearest <= 0.0f)
            return mesh; // reaches the eye's plane: as large as it gets
        perUnit *= std::sqrt(1.0f + tanX * tanX + tanY * tanY) / nearest;
    }
    while (mesh->coarser && mesh->coarserFacet * scale * perUnit <= RenderQueue::kCoarserFacetPixels)
        mesh = mesh->coarser;
    return mesh;
}

// The sea's pieces (Mesh::tile) the view sees, each an instance of its own nearest first: most of a sea
// round the boat lies behind the camera or beside the view, and its waves cost every corner a good deal.
void addSeaTiles(CameraView& v, const Frustum& frustum, const Mesh& mesh, const Material& mat,
                 const glm::mat4& model, const glm::vec4& color) {
    const int n = mesh.tilesAcross;
    const float size = 1.0f / float(n);
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
    bool seen = false;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const glm::vec3 centre((float(x) + 0.5f) * size - 0.5f, 0.0f, (float(z) + 0.5f) * size - 0.5f);
            const glm::mat4 piece =
                model * glm::translate(glm::mat4(1.0f), centre) * glm::scale(glm::mat4(1.0f), glm::vec3(size, 1.0f, size));
            Bounds b = mesh.tile->bounds().transformed(piece);
            b.extents.y += mat.waveHeight * 2.0f;
            if (!frustum.intersects(b))
                continue;
            seen = true;
            v.triangles += mesh.tile->triangleCount();
            const float distance = distanceToBounds(v, b);
            v.items.push_back(
                {mat.id, mesh.tile, &mat, mirrored, frustum.encloses(b), true, distance, MeshInstance{piece, color}});
        }
    ++(seen ? v.visible : v.culled);
}

// Screen pixels (x from the left, y from the bottom) of a point the view sees.
glm::vec3 toPixels(const CameraView& v, const glm::vec3& p) {
    const glm::vec4 c = v.viewProjection * glm::vec4(p, 1.0f);
    const glm::vec3 ndc = glm::vec3(c) / c.w;
    return {float(v.viewport.x) + (ndc.x * 0.5f + 0.5f) * float(v.viewport.z),
            float(v.viewport.y) + (ndc.y * 0.5f + 0.5f) * float(v.viewport.w), ndc.z};
}

// The screen box through which an opaque HUD image covering the whole screen lets anything show: its
// see-through pixels with a margin for filtering. False unless the draw is such an image.
bool seeThroughOnScreen(RenderService& render, const CameraView& hud, const TransparentDraw& d, glm::ivec2 screen,
                        glm::ivec4& box) {
    if (d.mesh || d.additive || d.quadCount != 1)
        return false;
    const TextureLibrary::Entry* e = render.textures().entry(d.texture);
    if (!e || e->image.empty() || e->placeholder)
        return false;
    const QuadVertex* q = &hud.quads[size_t(d.firstQuad) * 4];
    glm::vec3 p[4];
    for (int i = 0; i < 4; ++i) {
        if (q[i].color.a < 1.0f)
            return false;
        p[i] = toPixels(hud, q[i].position);
        if (p[i].z < -1.0f || p[i].z > 1.0f)
            return false; // clipped by the HUD camera's near or far plane
    }
    // Corners run bottom-left, bottom-right, top-right, top-left; only an upright, unrotated image.
    constexpr float kSlack = 0.5f;
    if (std::abs(p[0].x - p[3].x) > kSlack || std::abs(p[1].x - p[2].x) > kSlack ||
        std::abs(p[0].y - p[1].y) > kSlack || std::abs(p[2].y - p[3].y) > kSlack)
        return false;
    const float left = std::min(p[0].x, p[1].x), right = std::max(p[0].x, p[1].x);
    const float bottom = std::min(p[0].y, p[3].y), top = std::max(p[0].y, p[3].y);
    const float du = q[1].uv.x - q[0].uv.x, dv = q[3].uv.y - q[0].uv.y;
    if (left > 0.0f || bottom > 0.0f || right < float(screen.x) || top < float(screen.y) || du == 0.0f || dv == 0.0f)
        return false;
    const PixelBox& s = e->seeThrough;
    if (s.empty()) {
        box = glm::ivec4(0); // opaque throughout: nothing shows
        return true;
    }
    // Filtering reaches a texel or two past the box, more where the image is drawn smaller than it is.
    const float w = float(e->image.width), h = float(e->image.height);
    const float marginX = 2.0f * std::max(1.0f, std::abs(du) * w / (right - left));
    const float marginY = 2.0f * std::max(1.0f, std::abs(dv) * h / (top - bottom));
    auto x = [&](float texel) { return p[0].x + (texel / w - q[0].uv.x) / du * (p[1].x - p[0].x); };
    auto y = [&](float texel) { return p[0].y + (texel / h - q[0].uv.y) / dv * (p[3].y - p[0].y); };
    const float xa = x(float(s.x0) - marginX), xb = x(float(s.x1) + marginX);
    const float ya = y(float(s.y0) - marginY), yb = y(float(s.y1) + marginY);
    const int x0 = std::max(0, int(std::floor(std::min(xa, xb))) - 1);
    const int x1 = std::min(screen.x, int(std::ceil(std::max(xa, xb))) + 1);
    const int y0 = std::max(0, int(std::floor(std::min(ya, yb))) - 1);
    const int y1 = std::min(screen.y, int(std::ceil(std::max(ya, yb))) + 1);
    box = glm::ivec4(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    return true;
}

glm::ivec4 intersect(glm::ivec4 a, glm::ivec4 b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The 3D views drawn before a HUD that covers the screen with an opaque image (a scope's mask) only draw
// what shows through it.
void clipUnderHud(RenderService& render, const CameraView& hud, CameraView* before, size_t count, float scale) {
    const glm::ivec2 screen{render.engine().screen().width, render.engine().screen().height};
    for (const TransparentDraw& d : hud.transparent) {
        glm::ivec4 box;
        if (!seeThroughOnScreen(render, hud, d, screen, box))
            continue;
        for (size_t i = 0; i < count; ++i) {
            CameraView& v = before[i];
            if (v.orthographic)
                continue;
            glm::ivec4 b = box;
            if (v.scaled) { // the same box in the smaller target's pixels, rounded outwards
                const int x0 = int(std::floor(float(box.x) * scale)), y0 = int(std::floor(float(box.y) * scale));
                const int x1 = int(std::ceil(float(box.x + box.z) * scale));
                const int y1 = int(std::ceil(float(box.y + box.w) * scale));
                b = {x0, y0, x1 - x0, y1 - y0};
            }
            v.scissor = intersect(v.scissor, b);
        }
    }
}
} // namespace

SceneLighting RenderQueue::lighting(RenderService& render) {
    SceneLighting l;
    lighting(render, l);
    return l;
}

void RenderQueue::lighting(RenderService& render, SceneLighting& l) {
    l.environment = render.environment();
    const RenderEnvironment& env = l.environment;
    l.sunDirection = env.sunDirection;
    l.sunColor = glm::vec3(env.sunColor.r, env.sunColor.g, env.sunColor.b) * env.sunIntensity;
    l.points.clear();
    bool sunFound = false;
    for (Light* light : Light::all(render.engine().scene())) {
        glm::vec3 c = glm::vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
        if (light->lightType == LightType::Directional) {
            if (!sunFound) {
                sunFound = true;
                l.sunDirection = glm::normalize(light->transform().forward());
                l.sunColor = c;
            }
        } else if (light->intensity > 0 && light->range > 0) {
            l.points.push_back({light->transform().position(), c, light->range});
        }
    }
    l.shallows.clear();
    for (SeaShallows* s : SeaShallows::all(render.engine().scene())) {
        const Transform& t = s->transform();
        const glm::vec3 scale = t.lossyScale();
        const glm::vec2 radius = glm::abs(s->size * glm::vec2(scale.x, scale.z)) * 0.5f;
        const glm::vec3 right = t.right();
        const glm::vec2 axis(right.x, right.z);
        if (radius.x <= 0.0f || radius.y <= 0.0f || glm::dot(axis, axis) < 1e-8f)
            continue; // no area, or standing on end: no water to colour
        const glm::vec3 p = t.position();
        l.shallows.push_back({{p.x, p.z}, radius, glm::normalize(axis), std::clamp(s->fade, 0.01f, 1.0f), p.y});
    }
}

CameraView RenderQueue::build(const Camera& camera, RenderService& render, const SceneLighting& lighting) {
    CameraView v;
    build(camera, render, lighting, v);
    return v;
}

void RenderQueue::build(const Camera& camera, RenderService& render, const SceneLighting& lighting, CameraView& v) {
    v.camera = &camera;
    glm::vec4 r = camera.pixelRect();
    v.viewport = glm::ivec4(int(r.x + 0.5f), int(r.y + 0.5f), int(r.z + 0.5f), int(r.w + 0.5f));
    v.scissor = v.viewport;
    v.scaled = false;
    v.clear = camera.clearFlags;
    v.background = camera.backgroundColor;
    v.view = camera.viewMatrix();
    v.projection = camera.projectionMatrix();
    v.viewProjection = v.projection * v.view;
    v.eye = camera.transform().position();
    v.forward = camera.transform().forward();
    v.orthographic = camera.orthographic;
    v.opaque.clear();
    v.instances.clear();
    v.transparent.clear();
    v.quads.clear();
    v.points.clear();
    v.shallows.clear();
    v.items.clear();
    v.visible = v.culled = 0;
    v.triangles = 0;
    v.seaCoverSlope = 0.0f;
    const Frustum frustum(v.viewProjection);

    int sequence = 0;
    for (MeshRenderer* mr : MeshRenderer::all(render.engine().scene())) {
        const GameObject& o = mr->gameObject();
        if (!camera.seesLayer(o.layer()))
            continue;
        const Mesh* mesh = mr->resolvedMesh();
        if (!mesh)
            continue;
        const Material& mat = mr->resolvedMaterial();
        const glm::mat4& model = mr->transform().localToWorldMatrix();
        Bounds b = mesh->bounds().transformed(model);
        if (mat.shading == Shading::Water) // waves rise above the flat grid
            b.extents.y += mat.waveHeight * 2.0f;
        if (mat.shading == Shading::Water && !mat.transparent && v.clear == CameraClear::Skybox) {
            const float slope =
                SkyCut::coverSlope(v, camera.nearClipPlane, camera.farClipPlane, *mesh, model, mat.waveHeight * 2.0f);
            if (slope > 0.0f && (v.seaCoverSlope <= 0.0f || slope < v.seaCoverSlope))
                v.seaCoverSlope = slope;
        }
        if (mesh->tile && mat.shading == Shading::Water && !mat.transparent) {
            addSeaTiles(v, frustum, *mesh, mat, model, tint(mr->color, mat.color));
            continue;
        }
        if (!frustum.intersects(b)) {
            ++v.culled;
            continue;
        }
        const glm::vec4 color = tint(mr->color, mat.color);
        if (color.a <= 0.0f && mat.transparent) { // blends nothing over what lies behind it
            ++v.culled;
            continue;
        }
        ++v.visible;
        mesh = detailFor(v, mesh, model, b);
        v.triangles += mesh->triangleCount();
        MeshInstance inst{model, color};
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
        if (mat.transparent) {
            TransparentDraw d;
            d.sortingOrder = mr->sortingOrder;
            d.distance = depthOf(v, b.center);
            d.sequence = sequence++;
            d.mesh = mesh;
            d.material = &mat;
            d.mirrored = mirrored;
            d.instance = inst;
            v.transparent.push_back(d);
            continue;
        }
        // The nearest point of the bounds along the view, so a long hull beside the camera counts as near.
        // Sea surfaces all reach the horizon. A wave grid's pieces go before any other (the wide plane lying
        // lower that carries the sea on past them): its distance ties with the nearest piece's, and drawn
        // between them it would be shaded over the far band that the farther pieces then paint again. Of the
        // rest, the one whose bounds come closer to the eye covers the other, so it goes first.
        const bool ground = mat.shading == Shading::Water;
        const float depth = ground ? distanceToBounds(v, b) : depthOf(v, b.center) - glm::length(b.extents);
        v.items.push_back({mat.id, mesh, &mat, mirrored, frustum.encloses(b), ground, depth, inst, ground});
    }
    // Batches of one material, mesh, winding and clipping, nearest instance first; then the batches front to
    // back (the sea last), so the depth test spares the pixel shader what nearer meshes hide.
    std::sort(v.items.begin(), v.items.end(), [](const OpaqueItem& a, const OpaqueItem& b) {
        if (a.materialId != b.materialId)
            return a.materialId < b.materialId;
        if (a.mesh != b.mesh)
            return std::less<const Mesh*>()(a.mesh, b.mesh);
        if (a.mirrored != b.mirrored)
            return a.mirrored < b.mirrored;
        if (a.enclosed != b.enclosed)
            return a.enclosed > b.enclosed;
        return a.distance < b.distance;
    });
    for (size_t i = 0; i < v.items.size(); ++i) {
        const OpaqueItem& it = v.items[i];
        if (i == 0 || it.materialId != v.items[i - 1].materialId || it.mesh != v.items[i - 1].mesh ||
            it.mirrored != v.items[i - 1].mirrored || it.enclosed != v.items[i - 1].enclosed)
            v.opaque.push_back({it.mesh, it.material, it.mirrored, it.enclosed, v.instances.size(), 0, it.distance,
                                it.ground, it.beneath});
        v.instances.push_back(it.instance);
        ++v.opaque.back().count;
    }
    // std::sort with a full order: stable_sort would take a buffer from the heap every frame.
    std::sort(v.opaque.begin(), v.opaque.end(), [](const MeshBatch& a, const MeshBatch& b) {
        if (a.ground != b.ground)
            return b.ground;
        if (a.beneath != b.beneath)
            return b.beneath;
        return a.nearest != b.nearest ? a.nearest < b.nearest : a.first < b.first;
    });
    if (v.clear == CameraClear::Skybox)
        SkyCut::bands(v, v.seaCoverSlope, v.skyBands);
    else
        v.skyBands.clear();

    for (SpriteRenderer* s : SpriteRenderer::all(render.engine().scene())) {
        if (!camera.seesLayer(s->gameObject().layer()))
            continue;
        if (s->color.a <= 0.0f) { // a see-through layer shows nothing: no pixels to blend
            ++v.culled;
            continue;
        }
        if (!frustum.intersects(s->bounds())) {
            ++v.culled;
            continue;
        }
        ++v.visible;
        addSprite(v, render, *s, sequence);
    }
    for (TextMesh* t : TextMesh::all(render.engine().scene())) {
        if (!camera.seesLayer(t->gameObject().layer()) || t->text.empty())
            continue;
        if (!frustum.intersects(t->bounds())) {
            ++v.culled;
            continue;
        }
        ++v.visible;
        addText(v, render, *t, sequence);
    }
    for (ParticleSystem* ps : ParticleSystem::all(render.engine().scene())) {
        if (!camera.seesLayer(ps->gameObject().layer()) || ps->particles().empty())
            continue;
        Bounds b{ps->worldPosition(ps->particles().front()), glm::vec3(0.0f)};
        float size = 0.0f;
        for (const Particle& p : ps->particles()) {
            b.encapsulate(ps->worldPosition(p));
            size = std::max(size, p.size);
        }
        b.extents += glm::vec3(size * 0.5f);
        if (!frustum.intersects(b)) {
            ++v.culled;
            continue;
        }
        ++v.visible;
        addParticles(v, render, *ps, sequence);
    }
    v.triangles += (long long)(v.quads.size() / 4) * 2;

    std::sort(v.transparent.begin(), v.transparent.end(), [](const TransparentDraw& a, const TransparentDraw& b) {
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder < b.sortingOrder;
        if (a.distance != b.distance)
            return a.distance > b.distance;
        return a.sequence < b.sequence;
    });

    // The nearest point lights that reach the view.
    for (const PointLightData& p : lighting.points)
        if (frustum.intersects(Bounds{p.position, glm::vec3(p.range)}))
            v.points.push_back(p);
    keepNearest(v.points, kMaxPointLights,
                [&](const PointLightData& p) { return glm::length(p.position - v.eye) - p.range; });

    // The shallows the view sees (every sea vertex works through the list), nearest first by the distance
    // from the eye to their edge.
    for (const ShallowArea& a : lighting.shallows) {
        const float r = std::max(a.radius.x, a.radius.y);
        // A few metres up and down: the swell, and a sea a little off the shallows' height.
        if (frustum.intersects(Bounds{{a.centre.x, a.level, a.centre.y}, {r, 5.0f, r}}))
            v.shallows.push_back(a);
    }
    keepNearest(v.shallows, kMaxShallows, [&](const ShallowArea& a) {
        return glm::length(a.centre - glm::vec2(v.eye.x, v.eye.z)) - std::max(a.radius.x, a.radius.y);
    });
}

std::vector<CameraView> RenderQueue::buildAll(RenderService& render) {
    std::vector<CameraView> views;
    SceneLighting l = lighting(render);
    views.resize(buildAll(render, l, views));
    return views;
}

size_t RenderQueue::buildAll(RenderService& render, const SceneLighting& lighting, std::vector<CameraView>& views) {
    const float scale = render.renderScale();
    bool scaling = scale < 1.0f;
    size_t n = 0;
    // The cameras in Camera::allCameras' order (depth, then the order they were enabled), picked out of the
    // scene's index in place: there are few, and no list is built each frame.
    const std::vector<Camera*>& enabled = render.engine().scene().enabled<Camera>();
    size_t last = enabled.size();
    for (size_t k = 0; k < enabled.size(); ++k) {
        size_t pick = enabled.size();
        for (size_t i = 0; i < enabled.size(); ++i) {
            const bool after = last == enabled.size() || enabled[i]->depth > enabled[last]->depth ||
                               (enabled[i]->depth == enabled[last]->depth && i > last);
            if (after && (pick == enabled.size() || enabled[i]->depth < enabled[pick]->depth))
                pick = i;
        }
        if (pick == enabled.size())
            break;
        last = pick;
        Camera* c = enabled[pick];
        if (!c->gameObject().activeInHierarchy())
            continue;
        if (n == views.size())
            views.emplace_back();
        CameraView& v = views[n++];
        build(*c, render, lighting, v);
        // Only the 3D cameras below the HUD go small: what a camera draws after the HUD would otherwise
        // be stretched over it.
        scaling = scaling && !v.orthographic;
        if (scaling) {
            v.scaled = true;
            const glm::vec4 r = c->pixelRect() * scale;
            v.viewport = glm::ivec4(int(r.x + 0.5f), int(r.y + 0.5f), int(r.z + 0.5f), int(r.w + 0.5f));
            v.scissor = v.viewport;
        }
    }
    for (size_t h = 0; h < n; ++h)
        if (views[h].orthographic)
            clipUnderHud(render, views[h], views.data(), h, scale);
    return n;
}

bool RenderQueue::sunInView(const CameraView& v, const SceneLighting& l) {
    if (v.orthographic || l.environment.sunDisc <= 0.0f)
        return false;
    // The glow, a quarter of the sun's colour times the 64th power of the cosine to the sun, stays under
    // half a step of 255 beyond glowReach of it; the disc ends where the sky shader's smoothstep starts. The
    // view's rays keep within a cone round its forward as wide as its corners.
    const float brightest = std::max({l.sunColor.x, l.sunColor.y, l.sunColor.z, 1e-6f});
    const float glowReach = std::acos(std::pow(std::min(1.0f, 0.5f / 255.0f / (0.25f * brightest)), 1.0f / 64.0f));
    const float discReach = std::acos(std::clamp(1.0f - 0.0012f * 1.6f * l.environment.sunDisc, -1.0f, 1.0f));
    const float tanX = 1.0f / std::abs(v.projection[0][0]), tanY = 1.0f / std::abs(v.projection[1][1]);
    const float cone = std::atan(std::sqrt(tanX * tanX + tanY * tanY));
    const float toSun = std::acos(std::clamp(glm::dot(glm::normalize(v.forward), -l.sunDirection), -1.0f, 1.0f));
    constexpr float kMargin = 0.05f; // radians to spare for rounding
    return toSun <= cone + std::max(glowReach, discReach) + kMargin;
}

glm::ivec2 RenderQueue::scaledSize(glm::ivec2 screen, float scale) {
    return {std::max(1, int(float(screen.x) * scale + 0.5f)), std::max(1, int(float(screen.y) * scale + 0.5f))};
}

} // namespace tw
