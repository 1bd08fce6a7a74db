/*
 * Checks rich text at two levels: the markup parser on its own, and the element that lays the text
 * out and turns presses on links into events. The fixture puts one text with two links on screen
 * and records each name raised by a click. Tests find a link through the laid-out glyphs rather
 * than fixed pixels, so they don't depend on the font's measures.
 */
#include <gtest/gtest.h>

#include "../RenderTestSupport.h"
#include "platform/render/gui/RichText.h"
#include "platform/render/gui/RichTextMarkup.h"
#include "platform/scene/GameObject.h"

namespace tw::test {
namespace {

class RichTextTest : public RenderFixture {
protected:
    RichTextTest() {
        text = scene().createObject("Privacy")->addComponent<RichText>();
        text->position = {50, 50};
        text->size = {600, 200};
        // One name is quoted and the other is bare, and both must parse. Links are numbered from 0
        // in text order.
        text->text = "Read our <link=\"terms\">terms of use</link> and the <link=privacy><b>privacy policy</b></link>.";
        text->onLinkClick.addListener([this](const std::string& name) { clicked.push_back(name); });
        frame();
    }
    /// The middle of the first glyph of a link, in GUI pixels.
    glm::vec2 glyphOf(int link) const {
        // Glyph corners are relative to the text's origin, so the origin is added to their
        // midpoint.
        for (const LaidOutGlyph& g : text->layout().glyphs)
            if (g.link == link)
                return text->textOrigin() + (g.p0 + g.p1) * 0.5f;
        ADD_FAILURE() << "no glyph of link " << link;
        return {};
    }
    // A frame runs between press and release, so the element handles the press first. The move
    // brings the pointer to the release point beforehand.
    void tap(glm::vec2 down, glm::vec2 up) {
        press(down);
        frame();
        move(up);
        release(up);
        frame();
    }
    RichText* text = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(RichTextTest, PressAndReleaseOnALinkRaisesItsName) {
    ASSERT_EQ(text->links(), (std::vector<std::string>{"terms", "privacy"}));
    tap(glyphOf(0), glyphOf(0) + glm::vec2(3, 0));
    tap(glyphOf(1), glyphOf(1));
    EXPECT_EQ(clicked, (std::vector<std::string>{"terms", "privacy"}));
}

TEST_F(RichTextTest, NoClickWhenTheReleaseLeavesTheLinkOrThePressMissedIt) {
    tap(glyphOf(0), glyphOf(1));             // pressed one link, released on the other
    tap(text->textOrigin() + glm::vec2(5, 8), glyphOf(0)); // pressed plain text
    tap({5, 5}, {5, 5});                     // outside the element
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(text->linkAt({5, 5}), "");
    EXPECT_EQ(text->linkAt(glyphOf(1)), "privacy");
}

TEST_F(RichTextTest, LinkColourAppliesUnlessATagInsideSaysOtherwise) {
    text->text = "<link=a>plain</link> <link=b><color=#ff0000>red</color></link>";
    // Read without a frame, so the layout has to follow the new text at once. The space belongs to
    // neither link and would be expected red, so the loop counts on it having no glyph.
    const TextLayoutResult& l = text->layout();
    for (const LaidOutGlyph& g : l.glyphs)
        EXPECT_EQ(g.color, g.link == 0 ? text->linkColor : Color(1, 0, 0, 1));
}

TEST(RichTextMarkupTest, TagsSplitTheTextIntoStyledSpans) {
    struct Case {
        const char* markup;
        std::vector<std::string> texts;
        std::vector<int> links;
        std::vector<bool> bold;
    };
    // A link of -1 means outside any link. A tag that isn't understood stays in the text as typed,
    // while a closing tag with nothing open is dropped.
    const Case cases[] = {
        {"plain", {"plain"}, {-1}, {false}},
        {"a <b>b</b> c", {"a ", "b", " c"}, {-1, -1, -1}, {false, true, false}},
        {"<link=x>go <b>now</b></link>!", {"go ", "now", "!"}, {0, 0, -1}, {false, true, false}},
        {"1 < 2 and <unknown>tag", {"1 < 2 and <unknown>tag"}, {-1}, {false}},
        {"<color=nonsense>x", {"<color=nonsense>x"}, {-1}, {false}},
        {"</b>extra close", {"extra close"}, {-1}, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        RichTextMarkup m = RichTextMarkup::parse(c.markup, TextStyle{});
        ASSERT_EQ(m.spans.size(), c.texts.size());
        for (size_t i = 0; i < m.spans.size(); ++i) {
            EXPECT_EQ(m.spans[i].text, c.texts[i]);
            EXPECT_EQ(m.spans[i].style.link, c.links[i]);
            EXPECT_EQ(m.spans[i].style.face == FontFace::SansBold, bool(c.bold[i]));
        }
    }
}

} // namespace
} // namespace tw::test
