// The town's interface: the gem balance and income at the top with the close cross, the three upgrade
// panels and the buy-plot button at the bottom, the return screen with its gem flight, and the blackout.
#pragma once

struct TownSceneObjects;

// Builds the interface canvas and wires it to the town's managers in `objects`.
void BuildTownUi(TownSceneObjects& objects);
