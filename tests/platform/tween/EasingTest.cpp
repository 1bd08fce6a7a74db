#include "platform/tween/Easing.h"

#include <string>

#include <gtest/gtest.h>

using tw::Ease;

namespace {

struct Known {
    Ease curve;
    const char* name;
    float atQuarter; // value at t = 0.25
    float atHalf;    // value at t = 0.5
};

// Values of the closed forms worked out separately; the in-out curves all pass 0.5 at the midpoint, so
// the quarter point is what tells them apart.
const Known kKnown[] = {
    {Ease::linear, "linear", 0.2500000f, 0.5000000f},
    {Ease::easeInSine, "easeInSine", 0.0761205f, 0.2928932f},
    {Ease::easeOutSine, "easeOutSine", 0.3826834f, 0.7071068f},
    {Ease::easeInOutSine, "easeInOutSine", 0.1464466f, 0.5000000f},
    {Ease::easeInQuad, "easeInQuad", 0.0625000f, 0.2500000f},
    {Ease::easeOutQuad, "easeOutQuad", 0.4375000f, 0.7500000f},
    {Ease::easeInOutQuad, "easeInOutQuad", 0.1250000f, 0.5000000f},
    {Ease::easeInCubic, "easeInCubic", 0.0156250f, 0.1250000f},
    {Ease::easeOutCubic, "easeOutCubic", 0.5781250f, 0.8750000f},
    {Ease::easeInOutCubic, "easeInOutCubic", 0.0625000f, 0.5000000f},
    {Ease::easeInExpo, "easeInExpo", 0.0055243f, 0.0312500f},
    {Ease::easeOutExpo, "easeOutExpo", 0.8232233f, 0.9687500f},
    {Ease::easeInOutExpo, "easeInOutExpo", 0.0156250f, 0.5000000f},
    {Ease::easeInBack, "easeInBack", -0.0641366f, -0.0876975f},
    {Ease::easeOutBack, "easeOutBack", 0.8174097f, 1.0876975f},
    {Ease::easeInOutBack, "easeInOutBack", -0.0996818f, 0.5000000f},
    {Ease::easeInElastic, "easeInElastic", -0.0055243f, -0.0156250f},
    {Ease::easeOutElastic, "easeOutElastic", 0.9116117f, 1.0156250f},
    {Ease::easeInOutElastic, "easeInOutElastic", 0.0119694f, 0.5000000f},
    {Ease::easeInBounce, "easeInBounce", 0.0273438f, 0.2343750f},
    {Ease::easeOutBounce, "easeOutBounce", 0.4726562f, 0.7656250f},
    {Ease::easeInOutBounce, "easeInOutBounce", 0.1171875f, 0.5000000f},
};

TEST(Easing, EveryCurveHasItsEndpointsAndKnownValues) {
    static_assert(std::size(kKnown) == std::size_t(tw::kEaseCount), "one row per curve");
    for (const Known& k : kKnown) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(tw::ease(k.curve, 0.0f), 0.0f);
        EXPECT_EQ(tw::ease(k.curve, 1.0f), 1.0f);
        EXPECT_NEAR(tw::ease(k.curve, 0.25f), k.atQuarter, 2e-6f);
        EXPECT_NEAR(tw::ease(k.curve, 0.5f), k.atHalf, 2e-6f);
        // Out of range is clamped, not extrapolated.
        EXPECT_EQ(tw::ease(k.curve, -0.5f), 0.0f);
        EXPECT_EQ(tw::ease(k.curve, 1.5f), 1.0f);
    }
}

// In is out played backwards, and in-out is point-symmetric about (0.5, 0.5) with no jump at the
// midpoint; checked densely, this catches a wrong branch or sign anywhere along a curve.
TEST(Easing, FamiliesAreMirrorImagesWithoutJumps) {
    const Ease families[][3] = {
        {Ease::easeInSine, Ease::easeOutSine, Ease::easeInOutSine},
        {Ease::easeInQuad, Ease::easeOutQuad, Ease::easeInOutQuad},
        {Ease::easeInCubic, Ease::easeOutCubic, Ease::easeInOutCubic},
        {Ease::easeInExpo, Ease::easeOutExpo, Ease::easeInOutExpo},
        {Ease::easeInBack, Ease::easeOutBack, Ease::easeInOutBack},
        {Ease::easeInElastic, Ease::easeOutElastic, Ease::easeInOutElastic},
        {Ease::easeInBounce, Ease::easeOutBounce, Ease::easeInOutBounce},
    };
    for (const auto& f : families) {
        SCOPED_TRACE(tw::easeName(f[2]));
        for (int i = 1; i < 100; ++i) {
            float t = i / 100.0f;
            EXPECT_NEAR(tw::ease(f[0], t), 1.0f - tw::ease(f[1], 1.0f - t), 1e-5f) << "t=" << t;
            EXPECT_NEAR(tw::ease(f[2], t), 1.0f - tw::ease(f[2], 1.0f - t), 1e-5f) << "t=" << t;
        }
        EXPECT_NEAR(tw::ease(f[2], 0.5f - 1e-4f), tw::ease(f[2], 0.5f), 0.01f);
        // Nothing is allowed to jump at the open ends either (the exponential curves are pinned there).
        EXPECT_NEAR(tw::ease(f[1], 1e-4f), 0.0f, 0.01f);
        EXPECT_NEAR(tw::ease(f[0], 1.0f - 1e-4f), 1.0f, 0.01f);
    }
}

TEST(Easing, NamesRoundTripAndUnknownNamesAreRefused) {
    for (const Known& k : kKnown) {
        EXPECT_STREQ(tw::easeName(k.curve), k.name);
        EXPECT_EQ(tw::easeByName(k.name), k.curve) << k.name;
    }
    EXPECT_EQ(tw::easeByName("EASEOUTELASTIC"), Ease::easeOutElastic);
    EXPECT_EQ(tw::easeByName(""), std::nullopt);
    EXPECT_EQ(tw::easeByName("easeOutElasticX"), std::nullopt);
    EXPECT_EQ(tw::easeByName("easeInOut"), std::nullopt);
}

} // namespace
