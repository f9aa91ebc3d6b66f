// The level scene's ways into the town: the main menu's town button (hidden while the town is switched
// off) and the opening every N levels.
#pragma once

struct LevelSceneObjects;

// Adds the town button's tester and the automatic opener; runs after the level flow is built.
void BuildTownEntries(LevelSceneObjects& objects);
