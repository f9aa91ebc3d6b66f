// The cosmetics of the level scene: the first start's defaults and the cosmetics helper on the money
// spawner's object, with the shipped catalogue, the drawer, the store surfaces a background restyles, and
// the spawner dressing banknotes in the selected skin. Built after the drawer, before the interface.
#pragma once

struct LevelSceneObjects;

void BuildCosmetics(LevelSceneObjects& objects);
