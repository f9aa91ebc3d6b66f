// The fruit mini-game's rig on the counter (the hopper and its gate, the bucket on the gauge, the counter
// places for won produce, the floor that catches spilt produce), the produce pool with its ten templates,
// and the mini-game's panel. Hidden until a mini-game level shows it.
#pragma once

#include "game/config/FruitType.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

struct LevelSceneObjects;

// Builds everything and wires it to the level controller, the input handler, the camera's mini-game view
// and the tutorial hand; runs after BuildLevelFlow.
void BuildFruitMechanic(LevelSceneObjects& objects);

// One piece of produce of `type` (0.08 across) under `parent`: its look, ball collider, body and rules.
engine::SceneObject& BuildProducePiece(FruitType type, engine::Transform& parent);
