#pragma once
// The help layer's card of controls: when the card shows, it tells the controls of the view the player
// left for help (at the boat's wheel, with the rifle, in the rifle's scope, at the machine gun), the
// touch controls and the desktop keys for each. The texts are the scene's; the card only picks one. An
// operation's card (`OneView`) always tells its craft's one set of controls.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

class ControlsCard : public tw::Behaviour {
public:
    enum class View { Boat, Rifle, Scope, MachineGun };

    tw::ObjectRef Heading; // text mesh: the view's name
    tw::ObjectRef Lines;   // text mesh: the view's controls
    std::string BoatHeading, RifleHeading, ScopeHeading, MachineGunHeading;
    std::string BoatLines, RifleLines, ScopeLines, MachineGunLines;
    bool OneView = false; // an operation's card: the craft has one view, told by the Boat texts

    void onEnable() override;

    /// The view the game state describes: a raised weapon (zoomed or not) or else the boat.
    static View currentView();

    static void registerType(tw::TypeRegistry& registry);
};
