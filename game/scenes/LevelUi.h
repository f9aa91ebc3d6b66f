// The level scene's interface: the HUD, the main menu, the in-level layer, the settings and rate-us panels,
// the banner strip and the house adverts' screens.
#pragma once

struct LevelSceneObjects;

// Builds the interface canvases, wires the UIController and its panels, registers the advert presenter
// and sets objects.uiController. The level flow, built after it, hands the controller its GameController.
void BuildLevelUi(LevelSceneObjects& objects);
