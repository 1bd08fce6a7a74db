/*
 * Forwards immediate-mode GUI calls to the GuiContext of the current engine, so callers need not
 * carry one around. Drawing and buttons go through pass(), which yields a context only between its
 * begin() and end(). Skin, depth, colour, enabled and matrix go through context(), which needs
 * just a current engine. With no context, setters do nothing and getters return neutral values
 * such as white, depth 0 or the identity matrix.
 */
#include "platform/render/gui/Gui.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/render/gui/GuiContext.h"
#include "platform/render/RenderService.h"
#include "platform/scene/Engine.h"

namespace tw {
namespace {

// The current engine's GUI, but only inside its pass: calls from elsewhere are dropped.
GuiContext* pass() {
    Engine* e = Engine::currentOrNull();
    if (!e)
        return nullptr;
    GuiContext& g = RenderService::of(*e).gui();
    return g.inPass() ? &g : nullptr;
}

// Works outside a pass too, but of what is set there only the skin lasts: begin() resets the rest.
GuiContext* context() {
    Engine* e = Engine::currentOrNull();
    return e ? &RenderService::of(*e).gui() : nullptr;
}

// Read right to left: the pivot moves to the origin, the turn applies, the pivot moves back. By 90
// degrees about (10, 10), the point (20, 10) becomes (10, 0), then (0, 10), then (10, 20).
glm::mat3 rotationAbout(float degrees, glm::vec2 pivot) {
    // y points down, so a positive angle turns clockwise as seen.
    float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    glm::mat3 t1(1.0f), r(1.0f), t2(1.0f);
    t1[2] = glm::vec3(-pivot, 1.0f);
    r[0] = glm::vec3(c, s, 0.0f);
    r[1] = glm::vec3(-s, c, 0.0f);
    t2[2] = glm::vec3(pivot, 1.0f);
    return t2 * r * t1;
}

} // namespace

void Gui::drawTexture(const Rect& r, Texture texture, Color tint) {
    if (GuiContext* g = pass())
        g->drawTexture(r, texture, tint);
}

void Gui::drawTexture(const Rect& r, Texture texture, float degrees, glm::vec2 pivot, Color tint) {
    if (GuiContext* g = pass()) {
        glm::mat3 saved = g->matrix;
        // Multiplying on the right applies the turn first, in the caller's coordinates, and the
        // matrix already set after it. Restoring the saved matrix keeps the turn to this one quad.
        g->matrix = g->matrix * rotationAbout(degrees, pivot);
        g->drawTexture(r, texture, tint);
        g->matrix = saved;
    }
}

void Gui::drawTextureWithTexCoords(const Rect& r, Texture texture, glm::vec4 uv, Color tint) {
    if (GuiContext* g = pass())
        g->drawTexture(r, texture, tint, uv);
}

void Gui::label(const Rect& r, std::string_view text) {
    if (GuiContext* g = pass())
        g->label(r, text, g->skin().label, g->skin().label.normal);
}

void Gui::label(const Rect& r, std::string_view text, const GuiStyle& style) {
    if (GuiContext* g = pass())
        g->label(r, text, style, style.normal);
}

void Gui::box(const Rect& r, std::string_view text) {
    if (GuiContext* g = pass())
        g->styled(r, text, Texture{}, g->skin().box, g->skin().box.normal);
}

bool Gui::button(const Rect& r, std::string_view text) {
    GuiContext* g = pass();
    return g && g->button(r, text, Texture{}, g->skin().button);
}

bool Gui::button(const Rect& r, Texture image) {
    GuiContext* g = pass();
    return g && g->button(r, {}, image, g->skin().button);
}

bool Gui::button(const Rect& r, std::string_view text, const GuiStyle& style) {
    GuiContext* g = pass();
    return g && g->button(r, text, Texture{}, style);
}

const GuiSkin& Gui::skin() {
    // Static, so the returned reference stays valid when no engine is current. Otherwise the
    // reference is to the context's skin, which setSkin() may release; hold skinPtr() to keep it
    // across a change.
    static const GuiSkin none;
    GuiContext* g = context();
    return g ? g->skin() : none;
}

std::shared_ptr<const GuiSkin> Gui::skinPtr() {
    GuiContext* g = context();
    return g ? g->skinPtr() : nullptr;
}

void Gui::setSkin(std::shared_ptr<const GuiSkin> skin) {
    if (GuiContext* g = context())
        g->setSkin(std::move(skin));
}

// Copies the skin, so later edits to the argument do not show.
void Gui::setSkin(const GuiSkin& skin) { setSkin(std::make_shared<const GuiSkin>(skin)); }

int Gui::depth() {
    GuiContext* g = context();
    return g ? g->depth : 0;
}

void Gui::setDepth(int depth) {
    if (GuiContext* g = context())
        g->depth = depth;
}

Color Gui::color() {
    GuiContext* g = context();
    return g ? g->color : Color::white();
}

void Gui::setColor(Color color) {
    if (GuiContext* g = context())
        g->color = color;
}

void Gui::setEnabled(bool enabled) {
    if (GuiContext* g = context())
        g->enabled = enabled;
}

void Gui::rotateAroundPivot(float degrees, glm::vec2 pivot) {
    if (GuiContext* g = context())
        g->matrix = g->matrix * rotationAbout(degrees, pivot);
}

glm::mat3 Gui::matrix() {
    GuiContext* g = context();
    return g ? g->matrix : glm::mat3(1.0f);
}

void Gui::setMatrix(const glm::mat3& m) {
    if (GuiContext* g = context())
        g->matrix = m;
}

} // namespace tw
