/*
 * Maps the shared weapon flags to one View and uses its number as the index into two parallel
 * tables of texts, then writes the chosen heading and lines to the text meshes. This happens once
 * per enable, so a card already showing keeps its text if the flags change meanwhile.
 */
#include "screens/ControlsCard.h"

#include "core/Constants.h"
#include "core/HudText.h"
#include "platform/scene/TypeRegistry.h"

ControlsCard::View ControlsCard::currentView() {
    // Tested first, so the rifle wins if both weapon flags are set; isGameZoom counts only with
    // the rifle.
    if (Constants::isSniperGun)
        return Constants::isGameZoom ? View::Scope : View::Rifle;
    if (Constants::isMachineGun)
        return View::MachineGun;
    return View::Boat;
}

void ControlsCard::onEnable() {
    // Read each time the card shows: help can be asked for from any view. In the order of `View`.
    const std::string* headings[] = {&BoatHeading, &RifleHeading, &ScopeHeading, &MachineGunHeading};
    const std::string* lines[] = {&BoatLines, &RifleLines, &ScopeLines, &MachineGunLines};
    // With the rifle zoomed the view is Scope, index 2, which picks ScopeHeading and ScopeLines.
    const auto view = size_t(OneView ? View::Boat : currentView());
    HudText::write(Heading, *headings[view]);
    HudText::write(Lines, *lines[view]);
}

void ControlsCard::registerType(tw::TypeRegistry& registry) {
    registry.add<ControlsCard>("ControlsCard")
        .field("Heading", &ControlsCard::Heading)
        .field("Lines", &ControlsCard::Lines)
        .field("OneView", &ControlsCard::OneView)
        .field("BoatHeading", &ControlsCard::BoatHeading)
        .field("RifleHeading", &ControlsCard::RifleHeading)
        .field("ScopeHeading", &ControlsCard::ScopeHeading)
        .field("MachineGunHeading", &ControlsCard::MachineGunHeading)
        .field("BoatLines", &ControlsCard::BoatLines)
        .field("RifleLines", &ControlsCard::RifleLines)
        .field("ScopeLines", &ControlsCard::ScopeLines)
        .field("MachineGunLines", &ControlsCard::MachineGunLines);
}
