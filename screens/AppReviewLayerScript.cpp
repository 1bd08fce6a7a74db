/*
 * Polls for a press once per frame and picks a branch by the tag of the object hit. Each
 * recognised button leaves through handOver, which swaps the two layers; other tags change
 * nothing.
 */
#include "screens/AppReviewLayerScript.h"

#include "ads/AGameUtils.h"
#include "core/Constants.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "screens/MenuHelpers.h"
#include "screens/ScreenTap.h"

void AppReviewLayerScript::handOver() {
    menu::setActive(AppReviewLayer, false);
    menu::setActive(LevelaccomplishedLayer, true);
}

void AppReviewLayerScript::update() {
    std::optional<tw::RaycastHit> hit = ScreenTap::pressHit(HUDCamera.get());
    // Nothing was hit this frame, and the code below needs a hit to read the object from.
    if (!hit)
        return;
    tw::GameObject& o = hit->gameObject();
    if (o.compareTag("ReviewButton")) {
        AGameUtils::rateUsLink();
        handOver();
        Constants::isappreviewed = true;
    } else if (o.compareTag("FeedBack")) {
        AGameUtils::SendFeedbackMail();
        handOver();
    } else if (o.compareTag("CloseButton")) {
        handOver();
    }
}

// These strings are the names scene data uses for the fields, so renaming one here breaks scenes
// that set it.
void AppReviewLayerScript::registerType(tw::TypeRegistry& registry) {
    registry.add<AppReviewLayerScript>("AppReviewLayerScript")
        .field("HUDCamera", &AppReviewLayerScript::HUDCamera)
        .field("AppReviewLayer", &AppReviewLayerScript::AppReviewLayer)
        .field("LevelaccomplishedLayer", &AppReviewLayerScript::LevelaccomplishedLayer);
}
