// Building one store interior of the level scene, hidden, with its look level by level; and the factory the
// store unlocker builds the others with the first time it shows them.
#pragma once

#include "game/progression/LevelObjectUnlocker.h"
#include "game/store/ProductCatalogue.h"
#include "platform/engine/Transform.h"

#include <cstddef>
#include <functional>
#include <vector>

// Store `index` (store number − 1) under the store floor `floor`; `products` stock its shelves.
LevelObjectUnlocker::BuiltStore BuildStoreInterior(engine::Transform& floor, std::size_t index,
                                                   const std::vector<ProductTemplate>& products);
// Builds under `floor` (while it lives) with the shipped products, as a scene build does: nothing wakes
// before the store is shown.
std::function<LevelObjectUnlocker::BuiltStore(std::size_t)> StoreInteriorFactory(engine::Transform& floor);
