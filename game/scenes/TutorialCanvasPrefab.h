// The overlay of the pointing hand and its captions, above the level's interface.
#pragma once

struct LevelSceneObjects;

// Builds the overlay into `objects` (after the interface and the product checks, before the level flow).
void BuildTutorialCanvas(LevelSceneObjects& objects);
