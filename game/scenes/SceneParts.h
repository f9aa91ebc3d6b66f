// The small builders every part of the level scene's floor is made of: empty groups, coloured meshes,
// boxes standing on a point, and products in miniature for shelves.
#pragma once

#include "game/store/ProductCatalogue.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <string>

namespace scene_parts {

// An empty object at `position` under `parent` (a root object when `parent` is null).
engine::SceneObject& Group(const std::string& name, engine::Transform* parent, engine::Vector3 position = {});
// A mesh in one material, placed, scaled and turned under `parent`.
engine::SceneObject& Part(const std::string& name, engine::Transform& parent, engine::MeshHandle mesh,
                          const engine::Material& material, engine::Vector3 position, engine::Vector3 scale,
                          engine::Vector3 euler = {}, int sortingOrder = 0);
engine::SceneObject& Part(const std::string& name, engine::Transform& parent, engine::MeshHandle mesh,
                          engine::Color color, engine::Vector3 position, engine::Vector3 scale,
                          engine::Vector3 euler = {}, int sortingOrder = 0);
// A box standing on `position` (its bottom centre).
engine::SceneObject& Block(const std::string& name, engine::Transform& parent, engine::Color color,
                           engine::Vector3 position, engine::Vector3 size, int sortingOrder = 0);
engine::SceneObject& Block(const std::string& name, engine::Transform& parent,
                           const engine::Material& material, engine::Vector3 position, engine::Vector3 size,
                           int sortingOrder = 0);

engine::Color Lighter(engine::Color c, float amount);
engine::Color Darker(engine::Color c, float amount);

// The unit mesh of a product's shape, and its scale to cover `size`.
engine::MeshHandle ShapeMesh(ProductShape shape);
engine::Vector3 ShapeScale(ProductShape shape, engine::Vector3 size);
// A small product standing on `position`: the body and an accent band.
void ShelfItem(const ProductTemplate& product, engine::Transform& parent, engine::Vector3 position,
               float scale);

} // namespace scene_parts
