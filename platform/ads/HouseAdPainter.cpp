/*
 * Draws the local network's ads as flat rectangles, labels and pictures. paint is the entry point:
 * inside a GUI pass it draws the visible banners and then, if a presentation covers the screen,
 * its full-screen card. Layout is worked out afresh from the screen size on each call and the
 * animation from the watched time, so the painter keeps no state between frames. The drawing
 * helpers go through the static Gui interface and rely on the depth paint has set.
 */
#include "platform/ads/HouseAdPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ads/AdPosition.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/render/gui/Gui.h"
#include "platform/render/RenderService.h"
#include "platform/scene/Engine.h"

namespace tw {

namespace {

// Multiplies the colour channels but keeps alpha, so factors below 1 darken without adding
// transparency: 0.8 at factor 0.55 becomes 0.44.
Color shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// Sizes are derived from the ad's height, so a floor of 8 stops small banners from getting tiny
// text: a 40 pixel high one asks for int(40 * 0.12) = 4 and gets 8. Hover and active share the
// normal colour, so labels do not change under the pointer.
GuiStyle textStyle(int size, bool bold, TextAnchor align, Color color) {
    GuiStyle s;
    s.fontSize = std::max(8, size);
    s.bold = bold;
    s.alignment = align;
    s.wordWrap = true;
    s.normal.textColor = color;
    s.hover.textColor = color;
    s.active.textColor = color;
    return s;
}

void fill(const Rect& r, Color c) {
    Gui::drawTexture(r, Texture::find("white"), c);
}

/// The creative's picture in `r`, showing the horizontal slice [u0, u1] of it; nothing when it has none.
bool picture(const HouseAdCreative& c, const Rect& r, float u0 = 0.0f, float u1 = 1.0f) {
    // The result tells the caller whether to leave room for a picture in its layout.
    if (c.picture.empty())
        return false;
    Gui::drawTextureWithTexCoords(r, Texture::find(c.picture), {u0, 0.0f, u1, 1.0f});
    return true;
}

void paintBanner(const BannerView& view, int w, int h) {
    glm::vec4 g = adRectangle(view.size(), view.position(), w, h);
    Rect r{g.x, g.y, g.z, g.w};
    HouseAdCreative c = view.creative();
    // The darker rectangle stays visible as a 2 pixel border around the inset one.
    fill(r, shade(c.color, 0.55f));
    fill({r.x + 2, r.y + 2, r.width - 4, r.height - 4}, c.color);
    // Base length for the "Ad" tag and the text indent, capped by width so they stay in proportion
    // on narrow banners: 320 x 50 gives min(50, 96) = 50, 300 x 250 gives min(250, 90) = 90.
    float unit = std::min(r.height, r.width * 0.3f);
    bool tall = r.height > r.width * 0.5f; // a medium rectangle: text stacked, action below
    Color white = Color::white();
    // A wide banner shows a square of the picture's middle at its left; the text moves right to make room.
    float thumb = 0.0f;
    // The order of the tests matters: picture draws as a side effect, so tall banners, which place
    // theirs further down, must be ruled out first.
    if (!tall && picture(c, {r.x + 2, r.y + 2, r.height - 4, r.height - 4}, 0.375f, 0.625f))
        thumb = r.height;
    // Painted before r is shifted, so the tag stays in the banner's corner, on top of any
    // thumbnail.
    fill({r.x + 4, r.y + 4, unit * 0.35f, unit * 0.18f}, shade(c.color, 0.4f));
    Gui::label({r.x + 5, r.y + 4, unit * 0.35f, unit * 0.18f}, "Ad",
               textStyle(int(unit * 0.12f), true, TextAnchor::MiddleCenter, white));
    // From here on r is just the area right of the thumbnail: a 320 x 50 banner with a picture has
    // 270 pixels left for text and button.
    r.x += thumb;
    r.width -= thumb;
    if (tall) {
        Gui::label({r.x + 10, r.y + r.height * 0.08f, r.width - 20, r.height * 0.2f}, c.title,
                   textStyle(int(r.height * 0.1f), true, TextAnchor::MiddleCenter, white));
        const float picH = r.height * 0.26f;
        const bool pictured = picture(c, {r.x + (r.width - picH * 2) * 0.5f, r.y + r.height * 0.29f, picH * 2, picH});
        // The text box ends at 70% of the height either way, just above the button at 72%. A
        // picture, which spans 29% to 55%, pushes its top down to 57%.
        const float textTop = pictured ? 0.57f : 0.38f;
        Gui::label({r.x + 10, r.y + r.height * textTop, r.width - 20, r.height * (0.7f - textTop)}, c.text,
                   textStyle(int(r.height * 0.06f), false, TextAnchor::UpperCenter, white));
        Rect b{r.x + r.width * 0.2f, r.y + r.height * 0.72f, r.width * 0.6f, r.height * 0.17f};
        fill(b, Color::white());
        Gui::label(b, c.action, textStyle(int(b.height * 0.5f), true, TextAnchor::MiddleCenter, shade(c.color, 0.6f)));
    } else {
        // The indent clears the "Ad" tag: on a 320 x 50 banner without a thumbnail the tag ends at
        // 21.5 pixels and the title starts at 22.5.
        Gui::label({r.x + unit * 0.45f, r.y, r.width * 0.45f, r.height * 0.6f}, c.title,
                   textStyle(int(r.height * 0.34f), true, TextAnchor::MiddleLeft, white));
        Gui::label({r.x + unit * 0.45f, r.y + r.height * 0.5f, r.width * 0.5f, r.height * 0.45f}, c.text,
                   textStyle(int(r.height * 0.22f), false, TextAnchor::MiddleLeft, white));
        Rect b{r.x + r.width * 0.74f, r.y + r.height * 0.2f, r.width * 0.23f, r.height * 0.6f};
        fill(b, Color::white());
        Gui::label(b, c.action, textStyle(int(b.height * 0.4f), true, TextAnchor::MiddleCenter, shade(c.color, 0.6f)));
    }
}

// p.ad is dereferenced without a check, so the presentation must hold an ad. watched and
// rewardedSeconds are both in seconds and matter to the rewarded formats alone.
void paintFullScreen(const LocalAdNetwork::Presentation& p, double watched, float rewardedSeconds, Rect close, int w,
                     int h) {
    const HouseAdCreative& c = p.ad->creative();
    float W = float(w), H = float(h);
    fill({0, 0, W, H}, shade(c.color, 0.35f));
    fill({W * 0.08f, H * 0.1f, W * 0.84f, H * 0.8f}, c.color);
    Color white = Color::white();
    AdFormat f = p.ad->format();
    bool rewarded = f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial;
    Gui::label({W * 0.1f, H * 0.14f, W * 0.8f, H * 0.16f}, c.title,
               textStyle(int(H * 0.08f), true, TextAnchor::MiddleCenter, white));
    if (rewarded) {
        // The "video": the picture drifting slowly across a screen, a light sweeping over it, the time left.
        Rect screen{W * 0.2f, H * 0.32f, W * 0.6f, H * 0.3f};
        fill(screen, shade(c.color, 0.25f));
        if (!c.picture.empty()) {
            // Pictures are 2:1: a 2:1 frame in the middle of the screen, zoomed in and panning across.
            const Rect frame{W * 0.5f - screen.height, screen.y, screen.height * 2.0f, screen.height};
            const float drift = 0.5f + 0.5f * std::sin(float(watched) * 0.6f); // 0..1 and back, ~10 s a cycle
            constexpr float kZoomWindow = 0.7f;
            // u0 moves between 0 and 0.3, so the window's right edge, u0 + 0.7, never passes the
            // picture's edge at 1.
            const float u0 = drift * (1.0f - kZoomWindow);
            Gui::drawTextureWithTexCoords(frame, Texture::find(c.picture),
                                          {u0, 0.15f, u0 + kZoomWindow, 0.15f + kZoomWindow});
        }
        // One sweep takes 2 s. The 0.85 factor leaves room for the bar's own 15% width, so it
        // never leaves the screen area: at 3 s the phase is half the width and the bar starts at
        // 42.5%.
        float phase = float(std::fmod(watched * 0.5, 1.0)) * screen.width;
        fill({screen.x + phase * 0.85f, screen.y, screen.width * 0.15f, screen.height}, {1.0f, 1.0f, 1.0f, 0.12f});
        // A length of zero counts as finished, which avoids dividing by it; the clamp stops the
        // bar at full width when watching runs past the end.
        float done = rewardedSeconds > 0 ? std::clamp(float(watched) / rewardedSeconds, 0.0f, 1.0f) : 1.0f;
        fill({screen.x, screen.yMax() + H * 0.02f, screen.width, H * 0.025f}, shade(c.color, 0.5f));
        fill({screen.x, screen.yMax() + H * 0.02f, screen.width * done, H * 0.025f}, white);
        // Rounding up keeps the countdown from showing 0 before the reward is due: 4.2 s into a 5
        // s ad it still reads 1 s.
        std::string line = done >= 1.0f
                               ? "Reward earned"
                               : "Reward in " + std::to_string(int(std::ceil(rewardedSeconds - watched))) + " s";
        Gui::label({W * 0.1f, H * 0.68f, W * 0.8f, H * 0.06f}, line,
                   textStyle(int(H * 0.04f), false, TextAnchor::MiddleCenter, white));
    } else {
        // With a picture, which ends at 61% of the height, the text moves down to 62% and gets a
        // smaller box and font, so it ends at 75%, above the button at 76%.
        const float picH = H * 0.3f;
        const bool pictured = picture(c, {(W - picH * 2) * 0.5f, H * 0.31f, picH * 2, picH});
        Gui::label({W * 0.15f, pictured ? H * 0.62f : H * 0.36f, W * 0.7f, pictured ? H * 0.13f : H * 0.2f}, c.text,
                   textStyle(int(H * (pictured ? 0.04f : 0.05f)), false, TextAnchor::MiddleCenter, white));
    }
    Rect b{W * 0.35f, H * 0.76f, W * 0.3f, H * 0.1f};
    fill(b, white);
    Gui::label(b, c.action, textStyle(int(b.height * 0.45f), true, TextAnchor::MiddleCenter, shade(c.color, 0.6f)));
    Gui::label({W * 0.09f, H * 0.11f, W * 0.3f, H * 0.05f}, p.ad->personalised() ? "Ad - personalised" : "Ad",
               textStyle(int(H * 0.03f), false, TextAnchor::MiddleLeft, white));
    fill(close, shade(c.color, 0.2f));
    Gui::label(close, "X", textStyle(int(close.height * 0.6f), true, TextAnchor::MiddleCenter, white));
}

} // namespace

void HouseAdPainter::paint(Engine& engine, LocalAdNetwork& network) {
    RenderService* render = RenderService::find(engine);
    // Without a render service or an open GUI pass nothing is drawn, and the depth has not been
    // touched yet.
    if (!render || !render->gui().inPass())
        return;
    int w = engine.screen().width, h = engine.screen().height;
    // Depth is shared GUI state, so the caller's value is kept and put back at the end; a return
    // added in between would have to restore it too.
    int savedDepth = Gui::depth();
    Gui::setDepth(kDepth);
    for (const auto& b : network.visibleBanners())
        paintBanner(*b, w, h);
    const auto& p = network.presentation();
    if (p && p->covering) {
        Gui::setDepth(kDepth - 1);
        // Sized from the height alone, so the button stays square at any width: on 1280 x 720 it
        // is 72 pixels wide with a 21.6 pixel margin, its left edge at 1186.4.
        float side = float(h) * 0.1f, margin = float(h) * 0.03f;
        Rect close{float(w) - side - margin, margin, side, side};
        paintFullScreen(*p, network.watchedSeconds(), network.config().rewardedSeconds, close, w, h);
    }
    Gui::setDepth(savedDepth);
}

} // namespace tw
