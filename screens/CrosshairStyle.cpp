/*
 * Each late update compares the stored colour-blind setting with the one last applied and, when
 * they differ, gives the collected machine guns either this component's sprites or their own
 * remembered ones. The picture on the screen is exchanged along with the gun's fields.
 */
#include "screens/CrosshairStyle.h"

#include "core/GameSettings.h"
#include "platform/render/gui/UIImage.h"
#include "platform/render/sprites/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "weapons/MachineGunFiring.h"

namespace {

// The picture the crosshair shows now, so a switch also changes what is on the screen at once.
void swapShown(const tw::ObjectRef& image, const tw::SpriteRef& from, const tw::SpriteRef& to) {
    tw::GameObject* o = image.get();
    if (!o)
        return;
    // Only a sprite equal to the outgoing one is replaced, so a crosshair showing something else
    // is left alone.
    if (auto* ui = o->getComponent<tw::UIImage>(); ui && ui->sprite == from)
        ui->sprite = to;
    if (auto* r = o->getComponent<tw::SpriteRenderer>(); r && r->sprite == from)
        r->sprite = to;
}

} // namespace

void CrosshairStyle::lateUpdate() {
    const int want = GameSettings::storedColourBlindCrosshair(engine().prefs()) ? 1 : 0;
    if (want == applied_)
        return;
    // Collects the guns before any sprite is replaced, so the remembered pictures are the guns'
    // own and switching back can restore them.
    if (applied_ < 0)
        for (MachineGunFiring* gun : engine().scene().findObjectsOfType<MachineGunFiring>())
            originals_.push_back({tw::Ref<MachineGunFiring>(gun), gun->CrossHairRed, gun->CrossHairGreen});
    applied_ = want;
    for (const Original& o : originals_) {
        MachineGunFiring* gun = o.gun.get();
        if (!gun)
            continue;
        const tw::SpriteRef red = want ? OnTarget : o.red;
        const tw::SpriteRef green = want ? Idle : o.green;
        // Must come before the fields are overwritten: the shown picture is recognised by
        // comparing it with the gun's present sprites.
        swapShown(gun->CrossHairImage, gun->CrossHairRed, red);
        swapShown(gun->CrossHairImage, gun->CrossHairGreen, green);
        gun->CrossHairRed = red;
        gun->CrossHairGreen = green;
    }
}

void CrosshairStyle::registerType(tw::TypeRegistry& registry) {
    registry.add<CrosshairStyle>("CrosshairStyle")
        .field("OnTarget", &CrosshairStyle::OnTarget)
        .field("Idle", &CrosshairStyle::Idle)
        .property("colourBlind", &CrosshairStyle::colourBlind, &CrosshairStyle::setIgnored);
}
