/*
 * Polls the device's count of failed links, and shows a note for a while whenever that count
 * changes.
 */
#include "screens/LinkFailureNote.h"

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "screens/MenuHelpers.h"

void LinkFailureNote::start() {
    // Taking the present count as already seen keeps older failures quiet.
    seen_ = tw::Device::of(engine()).failedCount();
    menu::setActive(Note, false);
}

void LinkFailureNote::update() {
    const tw::Device& device = tw::Device::of(engine());
    if (device.failedCount() != seen_) {
        // Recorded before the text is looked up, so a missing mesh is logged once per failure and
        // not on every frame.
        seen_ = device.failedCount();
        tw::GameObject* o = Note.get();
        tw::TextMesh* text = o ? o->getComponent<tw::TextMesh>() : nullptr;
        if (!text) {
            tw::Log::debug("LinkFailureNote: no text to say the link did not open");
            return;
        }
        text->text = "Could not open the page: " + device.lastFailure() + ".";
        o->setActive(true);
        // A further failure while the note is up replaces the text and restarts the full time.
        left_ = Seconds;
        return;
    }
    if (left_ <= 0.0)
        return;
    // Unscaled time lets the note run out even while the time scale is 0.
    left_ -= engine().time().unscaledDeltaTime();
    if (left_ <= 0.0)
        menu::setActive(Note, false);
}

void LinkFailureNote::registerType(tw::TypeRegistry& registry) {
    registry.add<LinkFailureNote>("LinkFailureNote")
        .field("Note", &LinkFailureNote::Note)
        .field("Seconds", &LinkFailureNote::Seconds)
        .property("showing", &LinkFailureNote::showing, &LinkFailureNote::setShowingIgnored);
}
