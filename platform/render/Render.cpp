/*
 * Connects the render components to an engine. registerRender() binds type and field names to C++
 * members in the type registry. installRender() runs it if needed, obtains the render service and
 * gives the asset catalogue callbacks that put questions about meshes, materials and textures to
 * that service. captureScreenshot() passes a request on to the same service.
 */
#include "platform/render/Render.h"

#include "platform/render/Light.h"
#include "platform/render/RenderService.h"
#include "platform/render/RenderStatsOverlay.h"
#include "platform/render/SeaShallows.h"
#include "platform/render/gui/RichText.h"
#include "platform/render/gui/SaveFailureNote.h"
#include "platform/render/gui/ScreenAnchor.h"
#include "platform/render/gui/UIImage.h"
#include "platform/render/gui/UISlider.h"
#include "platform/render/gui/ViewportAnchor.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/particles/ParticleSystemRenderer.h"
#include "platform/render/sprites/SpriteRenderer.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/AssetCatalog.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

namespace tw {
namespace {

// Adds the six layout fields shared by UISlider, UIImage and RichText. T needs members of exactly
// these names, or the instantiation does not compile. The builder comes by reference so that the
// caller can go on adding fields to the same type.
template <class T>
void elementFields(TypeBuilder<T>& b) {
    b.field("anchor", &T::anchor)
        .field("position", &T::position)
        .field("size", &T::size)
        .field("pivot", &T::pivot)
        .field("referenceHeight", &T::referenceHeight)
        .field("depth", &T::depth);
}

} // namespace

// The strings are written out apart from the members they name, so renaming a C++ member does not
// change its registered name, and a new field needs its own line here to be registered.
// installRender() takes the presence of MeshRenderer as the sign that this whole function has run,
// so that type has to stay in the list.
void registerRender(TypeRegistry& registry) {
    registry.add<MeshRenderer>("MeshRenderer")
        .field("mesh", &MeshRenderer::mesh)
        .field("material", &MeshRenderer::material)
        .field("color", &MeshRenderer::color)
        .field("sortingOrder", &MeshRenderer::sortingOrder);
    registry.add<Light>("Light")
        .field("lightType", &Light::lightType)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range);
    registry.add<SeaShallows>("SeaShallows").field("size", &SeaShallows::size).field("fade", &SeaShallows::fade);
    registry.add<SpriteRenderer>("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite)
        .field("rect", &SpriteRenderer::rect)
        .field("pivot", &SpriteRenderer::pivot)
        .field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
        .field("color", &SpriteRenderer::color)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY);
    registry.add<ParticleSystemRenderer>("ParticleSystemRenderer")
        .field("sprite", &ParticleSystemRenderer::sprite)
        .field("color", &ParticleSystemRenderer::color)
        .field("additive", &ParticleSystemRenderer::additive)
        .field("sortingOrder", &ParticleSystemRenderer::sortingOrder);
    registry.add<TextMesh>("TextMesh")
        .field("text", &TextMesh::text)
        .field("fontSize", &TextMesh::fontSize)
        .field("characterSize", &TextMesh::characterSize)
        .field("anchor", &TextMesh::anchor)
        .field("alignment", &TextMesh::alignment)
        .field("color", &TextMesh::color)
        .field("lineSpacing", &TextMesh::lineSpacing)
        .field("bold", &TextMesh::bold)
        .field("richText", &TextMesh::richText)
        .field("sortingOrder", &TextMesh::sortingOrder);

    registry.add<RenderStatsOverlay>("RenderStatsOverlay")
        .field("corner", &RenderStatsOverlay::corner)
        .field("showDetails", &RenderStatsOverlay::showDetails)
        .field("fontSize", &RenderStatsOverlay::fontSize)
        .field("skin", &RenderStatsOverlay::skin);

    // The builder is kept in a variable so that elementFields() can add the shared fields before
    // the slider's own are chained on.
    auto slider = registry.add<UISlider>("UISlider");
    elementFields(slider);
    // SetValue at the end of the chain binds a method as a message, while the other rows bind
    // members as fields.
    slider.field("minValue", &UISlider::minValue)
        .field("maxValue", &UISlider::maxValue)
        .field("value", &UISlider::value)
        .field("wholeNumbers", &UISlider::wholeNumbers)
        .field("direction", &UISlider::direction)
        .field("interactable", &UISlider::interactable)
        .field("background", &UISlider::background)
        .field("fill", &UISlider::fill)
        .field("handle", &UISlider::handle)
        .field("backgroundColor", &UISlider::backgroundColor)
        .field("fillColor", &UISlider::fillColor)
        .field("handleColor", &UISlider::handleColor)
        .field("handleSize", &UISlider::handleSize)
        .field("onValueChanged", &UISlider::onValueChanged)
        .message("SetValue", &UISlider::setValue);

    registry.add<ScreenAnchor>("ScreenAnchor")
        .field("anchor", &ScreenAnchor::anchor)
        .field("camera", &ScreenAnchor::camera)
        .field("referenceAspect", &ScreenAnchor::referenceAspect)
        .field("shrinkToFit", &ScreenAnchor::shrinkToFit)
        .field("coverScreen", &ScreenAnchor::coverScreen);

    registry.add<ViewportAnchor>("ViewportAnchor")
        .field("anchor", &ViewportAnchor::anchor)
        .field("referenceAspect", &ViewportAnchor::referenceAspect)
        .field("shrinkToFit", &ViewportAnchor::shrinkToFit);

    auto image = registry.add<UIImage>("UIImage");
    elementFields(image);
    image.field("sprite", &UIImage::sprite)
        .field("color", &UIImage::color)
        .field("preserveAspect", &UIImage::preserveAspect)
        .field("fillAmount", &UIImage::fillAmount);

    auto rich = registry.add<RichText>("RichText");
    elementFields(rich);
    rich.field("text", &RichText::text)
        .field("fontSize", &RichText::fontSize)
        .field("color", &RichText::color)
        .field("linkColor", &RichText::linkColor)
        .field("alignment", &RichText::alignment)
        .field("wordWrap", &RichText::wordWrap)
        .field("lineSpacing", &RichText::lineSpacing)
        .field("underlineLinks", &RichText::underlineLinks)
        .field("onLinkClick", &RichText::onLinkClick);
}

RenderService& installRender(Engine& engine) {
    // Returning here keeps a repeated call from adding a second SaveFailureNote or registering the
    // asset kinds again.
    if (RenderService* existing = RenderService::find(engine))
        return *existing;
    // A registry that already holds the types, say because registerRender() was called directly,
    // is left alone, so nothing is registered twice.
    if (!engine.registry().find("MeshRenderer"))
        registerRender(engine.registry());
    RenderService& render = RenderService::of(engine);
    engine.addService(std::make_shared<SaveFailureNote>(engine)); // after the render service: it draws in its pass
    // The lambdas below capture this raw pointer by value, so they are valid only while the render
    // service lives.
    RenderService* r = &render;
    AssetCatalog& assets = engine.assets();
    assets.registerKind("mesh", [r](const std::string& name) { return r->meshes().contains(name); });
    assets.registerKind("material", [r](const std::string& name) { return r->materials().exists(name); });
    // The kind test above answers whether a material exists; this callback returns nothing, so a
    // problem has to surface from check() itself.
    assets.registerValidator("material", [r](const std::string& name) { r->materials().check(name); });
    // Sprites and textures share one lookup: a name known to textures() passes as either kind.
    assets.registerKind("sprite", [r](const std::string& name) { return r->textures().exists(name); });
    assets.registerKind("texture", [r](const std::string& name) { return r->textures().exists(name); });
    return render;
}

// The result says whether the service has a GPU, not that a file was written. The request is made
// before that question is asked, so it goes in even when the answer is false.
bool captureScreenshot(Engine& engine, const std::string& path) {
    RenderService& render = RenderService::of(engine);
    render.requestScreenshot(path);
    return render.hasGpu();
}

} // namespace tw
