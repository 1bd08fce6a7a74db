/*
 * Builds GUI skins, either the default with its painted panels or one read from a JSON file laid
 * over a base. load() finds the file and hands its document to parse(), which copies the base and
 * lets readStyle() and readState() replace what the document gives. Backgrounds are looked up by
 * name in the texture library, so those sprites must be there before a skin is parsed. A DataError
 * on the way ends in load(), which logs it and returns the default skin instead of a half-read
 * one.
 */
#include "platform/render/gui/GuiSkin.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/ContentName.h"
#include "platform/core/DataError.h"
#include "platform/core/JsonParse.h"
#include "platform/core/Log.h"
#include "platform/render/JsonObjectReader.h"
#include "platform/render/RenderService.h"
#include "platform/render/sprites/SpritePainter.h"
#include "platform/render/sprites/TextureLibrary.h"
#include "platform/scene/Engine.h"

namespace tw {
namespace {

// The default skin's art, painted from recipes like any sprite so it needs no file.
Texture paintPanel(TextureLibrary& textures, const char* name, const char* top, const char* bottom, const char* edge) {
    // The inset of 1 and the radius of 12 end at 13, within the border of 16, so the rounded
    // corners lie in the cells that drawSliced() does not stretch.
    nlohmann::json recipe = {
        {"size", {64, 64}},
        {"border", {16, 16, 16, 16}},
        {"shapes",
         {{{"type", "rect"},
           {"box", {1, 1, 62, 62}},
           {"radius", 12},
           {"gradient",
            {{"type", "linear"}, {"from", {0, 0}}, {"to", {0, 64}}, {"stops", {{0, top}, {1, bottom}}}}}},
          {{"type", "rect"}, {"box", {1, 1, 62, 62}}, {"radius", 12}, {"outline", 2}, {"color", edge}}}}};
    SpriteRecipe parsed = parseSpriteRecipe(recipe, std::string("default skin ") + name);
    // The metadata must go in with the image: drawSliced() reads the border from it.
    return textures.add(name, paint(parsed), parsed.meta);
}

void readState(const JsonObjectReader& r, const char* key, GuiStyleState& state, TextureLibrary& textures) {
    if (!r.has(key))
        return;
    JsonObjectReader s = r.child(key);
    s.allowKeys({"background", "textColor"});
    if (s.has("background")) {
        // An empty name skips the existence check and goes straight to the lookup; an unknown one
        // is reported against its key.
        std::string bg = s.string("background", "");
        if (!bg.empty() && !textures.exists(bg))
            s.fail("background", "no sprite named \"" + bg + "\"");
        state.background = textures.get(bg);
    }
    // The present colour is the fallback, so a state that gives only a background keeps its text
    // colour.
    state.textColor = s.color("textColor", state.textColor);
}

void readStyle(const JsonObjectReader& doc, const char* key, GuiStyle& style, TextureLibrary& textures) {
    if (!doc.has(key))
        return;
    JsonObjectReader r = doc.child(key);
    r.allowKeys({"normal", "hover", "active", "fontSize", "bold", "alignment", "wordWrap", "padding"});
    const bool hoverGiven = r.has("hover"), activeGiven = r.has("active");
    // The normal state has to be read first, since a hover or active state that is not given
    // becomes a copy of it, not of the base's. A button with only a new normal background
    // therefore shows that background in all three states. A state that is given starts from the
    // base's own, so a hover with only a text colour keeps the base's hover background.
    readState(r, "normal", style.normal, textures);
    if (!hoverGiven)
        style.hover = style.normal;
    if (!activeGiven)
        style.active = style.normal;
    readState(r, "hover", style.hover, textures);
    readState(r, "active", style.active, textures);
    style.fontSize = r.integer("fontSize", style.fontSize);
    style.bold = r.boolean("bold", style.bold);
    const auto& names = EnumNames<TextAnchor>::names;
    // The choice comes back as an index into the names and is cast to the enum, so names and
    // enumerators must be in the same order.
    style.alignment = TextAnchor(r.choice("alignment", {names[0], names[1], names[2], names[3], names[4], names[5],
                                                        names[6], names[7], names[8]},
                                          int(style.alignment)));
    style.wordWrap = r.boolean("wordWrap", style.wordWrap);
    style.padding = r.vec4("padding", style.padding);
}

} // namespace

std::shared_ptr<const GuiSkin> GuiSkin::makeDefault(TextureLibrary& textures) {
    auto skin = std::make_shared<GuiSkin>();
    skin->box.normal.background = paintPanel(textures, "gui.box", "#1e2a38e0", "#141c26e0", "#ffffff40");
    // A box looks the same in every state, so all three share one painted panel.
    skin->box.hover = skin->box.active = skin->box.normal;
    skin->box.alignment = TextAnchor::UpperCenter;
    skin->button.normal.background = paintPanel(textures, "gui.button", "#5b6b7d", "#3b4756", "#1c232c");
    skin->button.hover.background = paintPanel(textures, "gui.buttonHover", "#6f8296", "#485668", "#1c232c");
    skin->button.active.background = paintPanel(textures, "gui.buttonActive", "#2f3946", "#45525f", "#10151b");
    skin->label.alignment = TextAnchor::UpperLeft;
    skin->label.wordWrap = true;
    skin->label.padding = glm::vec4(0.0f);
    return skin;
}

GuiSkin GuiSkin::parse(const nlohmann::json& doc, const GuiSkin& base, TextureLibrary& textures, const std::string& file) {
    JsonObjectReader r(doc, file, "");
    // A "comment" key is accepted but not read.
    r.allowKeys({"button", "label", "box", "comment"});
    // Works on a copy, so the base stays as it was. The copy also carries the base's name, which
    // load() then replaces.
    GuiSkin skin = base;
    readStyle(r, "box", skin.box, textures);
    readStyle(r, "button", skin.button, textures);
    readStyle(r, "label", skin.label, textures);
    return skin;
}

std::shared_ptr<const GuiSkin> GuiSkin::load(const std::string& name) {
    Engine& engine = Engine::current();
    RenderService& render = RenderService::of(engine);
    const std::string file = engine.contentDir() + "/skins/" + name + ".json";
    try {
        // Checked before the file is opened, so a name leading out of the folder is never read.
        if (!isConfinedName(name))
            throw DataError(file, "a skin name must stay inside the skins folder");
        if (std::ifstream probe(file); !probe)
            throw DataError(file, "cannot open the skin file");
        const nlohmann::json doc = readJsonFile(file);
        // Laid over the default skin, not over the one currently set, so the result does not
        // depend on earlier setSkin() calls.
        auto skin = std::make_shared<GuiSkin>(parse(doc, *render.defaultSkin(), render.textures(), file));
        skin->name = name;
        return skin;
    } catch (const DataError& e) {
        // Only DataError is handled here; any other exception reaches the caller.
        Log::error(std::string(e.what()) + "; using the default GUI skin");
        return render.defaultSkin();
    }
}

} // namespace tw
