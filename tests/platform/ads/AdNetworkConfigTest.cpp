/*
 * Checks that ad network settings parse field by field, that a bad document is reported by file
 * name and JSON pointer, and that ad sizes in dp become the right pixel rectangles. Parsing is
 * tested on inline documents and once on the shipped file, and no state passes between tests.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ads/AdNetworkConfig.h"
#include "platform/ads/AdPosition.h"
#include "platform/core/DataError.h"
#include "support/EngineFixture.h"

namespace tw::test {
namespace {

TEST(AdNetworkConfigTest, ReadsEveryFieldAndNamesFileAndPointerOnBadValues) {
    auto c = AdNetworkConfig::parse(nlohmann::json::parse(R"({
        "initLatencySeconds": 0.5, "loadLatencySeconds": 0, "fill": 0.25, "failingUnits": ["a"],
        "adapters": [{"name": "X", "ready": false}], "rewardedSeconds": 3, "seed": 7,
        "creatives": [{"title": "T", "color": "#ff000080", "personalised": true, "formats": ["banner"]}]})"),
                                    "n.json");
    EXPECT_EQ(c.initLatencySeconds, 0.5);
    EXPECT_EQ(c.fill, 0.25f);
    EXPECT_EQ(c.failingUnits, std::vector<std::string>{"a"});
    ASSERT_EQ(c.adapters.size(), 1u);
    EXPECT_FALSE(c.adapters[0].ready);
    ASSERT_EQ(c.creatives.size(), 1u);
    EXPECT_TRUE(c.creatives[0].personalised);
    // The last colour byte is alpha: hex 80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(c.creatives[0].color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(c.creatives[0].formats, std::vector<AdFormat>{AdFormat::Banner});

    struct Bad {
        const char* doc;
        const char* where;
    };
    // Covers an out-of-range number, an unknown key, a wrong element type, a missing key and two
    // unreadable values. A missing key is reported at the place where it would have stood.
    const Bad bad[] = {
        {R"({"fill": 2})", "n.json:/fill"},
        {R"({"latency": 1})", "n.json:/latency"},
        {R"({"failingUnits": ["a", 3]})", "n.json:/failingUnits/1"},
        {R"({"adapters": [{"ready": true}]})", "n.json:/adapters/0/name"},
        {R"({"creatives": [{"title": "T", "color": "red"}]})", "n.json:/creatives/0/color"},
        {R"({"creatives": [{"title": "T", "formats": ["video"]}]})", "n.json:/creatives/0/formats/0"},
    };
    for (const Bad& b : bad) {
        try {
            AdNetworkConfig::parse(nlohmann::json::parse(b.doc), "n.json");
            // Reached only when parse accepts the document. An exception of another type leaves
            // the loop and fails the test too.
            ADD_FAILURE() << b.doc;
        } catch (const DataError& e) {
            EXPECT_EQ(e.where(), b.where) << e.what();
        }
    }
}

TEST(AdNetworkConfigTest, ShippedSettingsRead) {
    EXPECT_NO_THROW(AdNetworkConfig::load(contentPath("config/adnetwork.json")));
}

TEST(AdSizeTest, SizesAndRectanglesOnALandscapeScreen) {
    // 1280 x 720: 2 pixels per dp.
    EXPECT_EQ(AdSize::banner().toPixels(1280, 720), glm::vec2(640, 100));
    EXPECT_EQ(AdSize::anchoredAdaptiveLandscape(640), (AdSize{640, 50, AdSize::Kind::AnchoredAdaptive}));
    EXPECT_EQ(AdSize::anchoredAdaptiveLandscape(100).height, 32);
    EXPECT_EQ(AdSize::anchoredAdaptiveLandscape(4000).height, 90);
    EXPECT_EQ(AdSize::smartBanner().toPixels(1280, 720), glm::vec2(1280, 64));
    // y runs down from the top: centring gives x = (1280 - 640) / 2 = 320, and the bottom right
    // corner below gives 1280 - 600 = 680 and 720 - 500 = 220.
    EXPECT_EQ(adRectangle(AdSize::banner(), AdPosition::Top, 1280, 720), glm::vec4(320, 0, 640, 100));
    EXPECT_EQ(adRectangle(AdSize::mediumRectangle(), AdPosition::BottomRight, 1280, 720),
              glm::vec4(680, 220, 600, 500));
    EXPECT_EQ(adRectangle(AdSize::mediumRectangle(), AdPosition::BottomLeft, 1280, 720), glm::vec4(0, 220, 600, 500));
}

} // namespace
} // namespace tw::test
