// What every store's build file works with: the builder and its spots, the furniture, the scene's small
// parts, and the engine's names for colours, meshes and materials. Only the store files include it.
#pragma once

#include "game/scenes/SceneParts.h"
#include "game/scenes/stores/StoreFurniture.h"
#include "game/scenes/stores/Stores.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <cmath>
#include <vector>

using engine::Color;
using engine::Material;
using engine::Mesh;
using engine::Transform;
using engine::Vector3;
using namespace store_furniture;
using namespace store_spots;
using scene_parts::Block;
using scene_parts::Part;
