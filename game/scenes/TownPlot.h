// The town's world: a grassy island in the sea with a road, neighbour houses and trees, and the plot with
// every object of its looks (four buildings, four landscapes and the for-sale lot), the camera and the
// light.
#pragma once

struct TownSceneObjects;

// Adds the world and fills the plot's objects, their looks and the sparkle spawner into `objects`.
void BuildTownPlot(TownSceneObjects& objects);
