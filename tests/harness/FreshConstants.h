#pragma once

// Puts every field of the game's global state (Constants) back to the value it had when the
// test program started, so that no test sees what another left behind. Fixtures that touch the
// game state call it as they end.
void restoreConstants();
