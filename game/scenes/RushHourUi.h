// The rush hour's panel: the balance over the HUD's, the offer, lost and won cards, the money flight of
// the claim, and the countdown on the clock label of levels against the clock, wired to the level
// controller.
#pragma once

struct LevelSceneObjects;

// Runs after BuildTimeLimit (whose clock label the countdown shows).
void BuildRushHour(LevelSceneObjects& objects);
