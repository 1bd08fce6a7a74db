/*
 * Runs a small display from one countdown: show() picks a mark and refills left_, and update()
 * drains it and hides both marks when it runs out. left_ above zero means a mark is up, and shown_
 * only matters during that time. report() is the entrance for callers that hold no marker.
 */
#include "weapons/HitMarker.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace {

void setShown(const tw::ObjectRef& mark, bool shown) {
    if (tw::GameObject* o = mark.get())
        o->setActive(shown);
}

} // namespace

void HitMarker::awake() {
    setShown(Body, false);
    setShown(Head, false);
}

void HitMarker::update() {
    // Idle frames leave here, so the marks are switched off once per showing.
    if (left_ <= 0.0f)
        return;
    left_ -= engine().time().unscaledDeltaTime();
    // A remainder of 0.02 s and a frame of 0.05 s give -0.03, which is stored as 0.
    if (left_ <= 0.0f) {
        left_ = 0.0f;
        setShown(Body, false);
        setShown(Head, false);
    }
}

void HitMarker::show(Kind kind) {
    // A plain hit in the moment of a head shot keeps the head shot's mark up.
    if (left_ > 0.0f && shown_ == Kind::Head)
        kind = Kind::Head;
    // From here on the promoted kind counts: a plain hit 0.1 s after a head shot refills the full
    // ShowSeconds and plays HeadClip again.
    shown_ = kind;
    left_ = ShowSeconds;
    setShown(Body, kind == Kind::Body);
    setShown(Head, kind == Kind::Head);
    const std::string& clip = kind == Kind::Head ? HeadClip : BodyClip;
    if (clip.empty())
        return;
    if (tw::AudioSource* source = gameObject().getComponent<tw::AudioSource>())
        source->playOneShot(clip);
    else
        tw::Log::debug("HitMarker: no AudioSource on \"" + gameObject().name() + "\"; the hit is silent");
}

void HitMarker::report(tw::Scene& scene, Kind kind) {
    tw::GameObject* holder = scene.find("HitMarker");
    HitMarker* marker = holder ? holder->getComponent<HitMarker>() : nullptr;
    if (!marker) {
        tw::Log::debug("HitMarker: no \"HitMarker\" in the scene; the hit shows no mark");
        return;
    }
    marker->show(kind);
}

void HitMarker::registerType(tw::TypeRegistry& registry) {
    // The setter of secondsLeft discards its value, so a write through the registry cannot disturb
    // the countdown.
    registry.add<HitMarker>("HitMarker")
        .field("Body", &HitMarker::Body)
        .field("Head", &HitMarker::Head)
        .field("BodyClip", &HitMarker::BodyClip)
        .field("HeadClip", &HitMarker::HeadClip)
        .field("ShowSeconds", &HitMarker::ShowSeconds)
        .property("secondsLeft", &HitMarker::secondsLeft, &HitMarker::setSecondsLeftIgnored);
}
