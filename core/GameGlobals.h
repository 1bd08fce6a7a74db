#pragma once
// The game's own process-wide state (Constants and the event hub's lists) put back as a new run of the app
// finds it, in one call: a new engine starts from it, and so does every test fixture, so nothing one
// session leaves behind (a flag, a handler of a dead component) reaches the next.

/// Restores every Constants field to its start value and empties every EventBroadcaster list.
void resetGameGlobals();
