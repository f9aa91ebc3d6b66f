// The ten kinds of loose produce as pieces in the 3D scene, coloured as their icons on the speech bubble:
// for the scale's basket and bag, and for anything else that shows produce (the fruit mini-game).
#pragma once

#include "game/config/FruitType.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

// The produce's colours: its body and its leaf, stem or sprout; the bubble's icons use the same.
struct ProduceColours {
    engine::Color body;
    engine::Color top;
};
const ProduceColours& ProduceColoursOf(FruitType type);

struct ProduceLayout {
    // About how wide one piece of size 1 is (metres).
    static constexpr float PieceSize = 0.08f;
};

// The meshes of one piece of `type` under `t`, about 0.08 across and centred on its origin; nothing else.
void BuildProduceShape(FruitType type, engine::Transform& t);

// One piece of `type` under `parent`, centred on the parent's origin: its look, a box collider on the
// fruit layer and the tag "Fruit" that the touch input picks produce by. The caller adds the behaviour.
engine::SceneObject& BuildProduceLook(FruitType type, engine::Transform& parent);
