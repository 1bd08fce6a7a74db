/*
 * Checks the screen-scaling helpers, the back-key and network queries, and a marker component that
 * exposes its object's UIImage. Each scaling test sets the engine's screen size and compares the
 * results with ratios worked out by hand. Two reference sizes are in play: getX and getY scale
 * from 800x480, while the multires helpers leave an object alone at 960x640. The Utils calls take
 * no engine argument, yet their results follow the fixture's engine, so the screen has to be set
 * before they are called.
 */
#include <gtest/gtest.h>

#include "controls/MultiresolutionObject.h"
#include "controls/Utils.h"
#include "platform/device/Device.h"
#include "platform/render/gui/UIImage.h"
#include "support/EngineFixture.h"

namespace tw::test {
namespace {

class UtilsTest : public EngineFixture {
protected:
    void screen(int w, int h) {
        engine().screen().width = w;
        engine().screen().height = h;
    }
};

TEST_F(UtilsTest, PixelSizesScaleFromTheReferenceScreen) {
    screen(1280, 720);
    EXPECT_EQ(Utils::getX(80), 128.0f);
    EXPECT_EQ(Utils::getY(300), 450.0f);
    for (int w : {320, 800, 1280, 1920, 2337})
        for (int h : {240, 480, 720, 1080}) {
            screen(w, h);
            // Compared exactly, even at an odd width such as 2337, so reordering the
            // multiplication and division in a way that leaves a rounding error fails here.
            EXPECT_EQ(Utils::getX(800), float(w));
            for (float v : {0.0f, 1.0f, 13.7f, 80.0f, 399.5f, -25.0f}) {
                EXPECT_EQ(Utils::percX(v), Utils::getX(v));
                EXPECT_EQ(Utils::percY(v), Utils::getY(v));
            }
        }
}

TEST_F(UtilsTest, MultiresObjectStretchesScaleXAndPositionXByTheAspectRatio) {
    struct Case {
        int w, h;
        float factor;
    };
    // The factor is the screen's aspect over 960/640 = 1.5: 1920x1080 gives (16/9)/1.5 = 32/27,
    // and 800x480 gives (5/3)/1.5 = 10/9.
    const Case cases[] = {
        {960, 640, 1.0f}, {1920, 1080, 32.0f / 27.0f}, {1280, 720, 32.0f / 27.0f}, {800, 480, 10.0f / 9.0f}};
    for (const Case& c : cases) {
        screen(c.w, c.h);
        for (float x : {0.0f, 2.5f, -2.5f}) {
            auto* o = scene().createObject("O");
            o->transform().setLocalScale({1.5f, 2, 3});
            o->transform().setLocalPosition({x, 4, 5});
            Utils::makeMultiresObject(o->transform());
            EXPECT_NEAR(o->transform().localScale().x, 1.5f * c.factor, 1e-5f) << c.w << "x" << c.h;
            EXPECT_NEAR(o->transform().localPosition().x, x * c.factor, 1e-5f);
            EXPECT_EQ(o->transform().localScale().y, 2.0f);
            EXPECT_EQ(o->transform().localScale().z, 3.0f);
            EXPECT_EQ(o->transform().localPosition().y, 4.0f);
            EXPECT_EQ(o->transform().localPosition().z, 5.0f);
            if (x == 0.0f) {
                EXPECT_EQ(o->transform().localPosition().x, 0.0f);
            }
        }
    }
    // Not idempotent: a second call stretches again.
    screen(1280, 720);
    auto* o = scene().createObject("Twice");
    Utils::makeMultiresObject(o->transform());
    Utils::makeMultiresObject(o->transform());
    EXPECT_NEAR(o->transform().localScale().x, (32.0f / 27.0f) * (32.0f / 27.0f), 1e-5f);
}

TEST_F(UtilsTest, SingleRoundingOrderAndTheInverseRatioOfGetMultiObjectY) {
    screen(800, 480);
    // 1.0000001f is the next float above 1, so this pins the rounding of the single-precision
    // steps; tidier arithmetic that yields exactly 1 would fail.
    EXPECT_EQ(Utils::getVector3({1, 2, 3}).x, 1.0000001f);
    EXPECT_EQ(Utils::getVector3({1, 2, 3}).y, 2.0f);
    screen(960, 640);
    auto* o = scene().createObject("O");
    // Here the aspect of 1.5 is multiplied by 1.5 to give 2.25, where the ratio used for X cancels
    // to 1.
    EXPECT_EQ(Utils::getMultiObjectY(o->transform()), 2.25f);
    EXPECT_EQ(Utils::getMultiObjectX(o->transform()), 1.0f);
    EXPECT_EQ(Utils::getMultiObjPosX(3.0f), 3.0f);
}

TEST_F(UtilsTest, BackKeyAndInternetState) {
    engine().input().keyEvent("escape", true);
    step();
    EXPECT_TRUE(Utils::isBackKeyPressed());
    // No release is sent: the second frame alone ends the pressed state.
    step();
    EXPECT_FALSE(Utils::isBackKeyPressed()); // only in the frame it went down
    struct Case {
        NetworkReachability state;
        bool connected;
    };
    for (Case c : {Case{NetworkReachability::NotReachable, false},
                   Case{NetworkReachability::ReachableViaCarrierDataNetwork, true},
                   Case{NetworkReachability::ReachableViaLocalAreaNetwork, true}}) {
        Device::of(engine()).overrideNetworkReachability(c.state);
        EXPECT_EQ(Utils::isInternetConnected(), c.connected);
    }
}

TEST_F(UtilsTest, MultiresolutionObjectKeepsItsOwnUiImage) {
    auto* withImage = scene().createObject("Image");
    auto* image = withImage->addComponent<UIImage>();
    auto* marker = withImage->addComponent<MultiresolutionObject>();
    EXPECT_EQ(marker->image(), image);
    // Without a UIImage on its object the marker returns null, so callers have to allow for that.
    auto* bare = scene().createObject("Bare")->addComponent<MultiresolutionObject>();
    EXPECT_EQ(bare->image(), nullptr);
}

} // namespace
} // namespace tw::test
