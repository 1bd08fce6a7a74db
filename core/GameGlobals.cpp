/*
 * Puts the process-wide constants and the event subscriptions back to their starting state.
 */
#include "core/GameGlobals.h"

#include "core/Constants.h"
#include "core/EventBroadcaster.h"

void resetGameGlobals() {
    Constants::restoreInitialValues();
    EventBroadcaster::unsubscribeAll();
}
