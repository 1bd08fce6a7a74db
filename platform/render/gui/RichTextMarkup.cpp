/*
 * Splits tagged text into runs of one style in a single pass from left to right. Plain characters
 * gather in a pending string; a tag that changes the style first flushes them with the style in
 * force so far, then pushes or pops the stack of its kind. The bottom entry of each stack is the
 * base style and is not popped, so a surplus closing tag has no effect. Link names are collected
 * in a separate list, and spans refer to them by index.
 */
#include "platform/render/gui/RichTextMarkup.h"

#include <cstdlib>

namespace tw {
namespace {

// Takes six or eight digits after the '#'; with six, alpha stays 1. The string #ff8800 gives red
// 1, green 136 / 255 = 0.533 and blue 0. The output is written only once every pair has parsed.
bool parseHexColor(std::string_view s, Color& out) {
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9))
        return false;
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 1; i < s.size(); i += 2) {
        char buf[3] = {s[i], s[i + 1], 0};
        char* end = nullptr;
        long v = std::strtol(buf, &end, 16);
        // strtol stops at the first character that is not a hex digit, so ending short of both
        // characters rejects the colour.
        if (end != buf + 2)
            return false;
        ch[i / 2] = float(v) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

bool parseColor(std::string_view s, Color& out) {
    struct Named {
        const char* name;
        Color color;
    };
    static const Named named[] = {{"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},
                                  {"red", {1, 0, 0, 1}},        {"green", {0, 0.5f, 0, 1}},
                                  {"blue", {0, 0, 1, 1}},       {"yellow", {1, 0.92f, 0.016f, 1}},
                                  {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                  {"cyan", {0, 1, 1, 1}},       {"magenta", {1, 0, 1, 1}}};
    for (const auto& n : named)
        if (s == n.name) {
            out = n.color;
            return true;
        }
    return parseHexColor(s, out);
}

// Removes one matching pair of quotes. The size check keeps a single quote character from counting
// as both ends, which would make the length below wrap around.
std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

} // namespace

RichTextMarkup RichTextMarkup::parse(std::string_view text, const TextStyle& base) {
    RichTextMarkup out;
    // One stack per tag kind, so "</color>" closes the innermost colour whatever else is open.
    std::vector<bool> bold{base.face == FontFace::SansBold};
    std::vector<Color> colors{base.color};
    std::vector<float> sizes{base.size};
    std::vector<int> links{base.link};
    std::string pending;

    auto current = [&] {
        TextStyle s = base;
        s.face = bold.back() ? FontFace::SansBold : FontFace::Sans;
        s.color = colors.back();
        s.size = sizes.back();
        s.link = links.back();
        return s;
    };
    auto flush = [&] {
        // Nothing pending adds no span, so tags that directly follow one another leave no empty
        // runs.
        if (!pending.empty())
            out.spans.push_back({pending, current()});
        pending.clear();
    };

    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            pending += text[i++];
            continue;
        }
        size_t close = text.find('>', i);
        // Without a '>' no further tag can follow, so the rest is plain text and the flush after
        // the loop emits it.
        if (close == std::string_view::npos) {
            pending += text.substr(i);
            break;
        }
        std::string_view tag = text.substr(i + 1, close - i - 1);
        bool closing = !tag.empty() && tag[0] == '/';
        if (closing)
            tag.remove_prefix(1);
        std::string_view name = tag, value;
        if (size_t eq = tag.find('='); eq != std::string_view::npos) {
            name = tag.substr(0, eq);
            value = unquote(tag.substr(eq + 1));
        }
        bool handled = true;
        Color c;
        // A bold tag with a value is not recognised and stays as text.
        if (name == "b" && value.empty()) {
            flush();
            if (closing) {
                if (bold.size() > 1)
                    bold.pop_back();
            } else {
                bold.push_back(true);
            }
        } else if (name == "i" && value.empty()) {
            // No oblique face is shipped; italics read as upright text.
        } else if (name == "color" && (closing || parseColor(value, c))) {
            flush();
            if (closing) {
                if (colors.size() > 1)
                    colors.pop_back();
            } else {
                colors.push_back(c);
            }
        } else if (name == "size" && (closing || std::atof(std::string(value).c_str()) > 0)) {
            // atof gives 0 for text that is not a number, so an opening size tag with such a
            // value, or with one not above 0, stays as text.
            flush();
            if (closing) {
                if (sizes.size() > 1)
                    sizes.pop_back();
            } else {
                sizes.push_back(float(std::atof(std::string(value).c_str())));
            }
        } else if (name == "link" && (closing || !value.empty())) {
            flush();
            if (closing) {
                if (links.size() > 1)
                    links.pop_back();
            } else {
                // Every opening link tag adds an entry, even for a repeated name, so two links
                // with one name keep separate indices.
                out.links.emplace_back(value);
                links.push_back(int(out.links.size()) - 1);
            }
        } else {
            handled = false;
        }
        if (handled) {
            i = close + 1;
        } else {
            // Only the '<' is kept and scanning resumes right after it. In "x < y" followed by a
            // bold tag, the first '>' found is the bold tag's own, so this attempt fails, yet the
            // bold tag is still read in its turn.
            pending += '<';
            ++i;
        }
    }
    flush();
    return out;
}

} // namespace tw
