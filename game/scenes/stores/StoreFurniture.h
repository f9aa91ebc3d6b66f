// The furniture the stores are furnished with: the shell (floor and back wall), wall units with goods,
// plants, signs, lamps, fridges, tables and the like, and the patterned textures of floors and walls.
// Positions are store coordinates (see StoreBuilder.h); everything stands on its given bottom centre.
#pragma once

#include "game/scenes/stores/StoreBuilder.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Texture.h"

#include <functional>
#include <string>

namespace store_furniture {

// A square texture of `size` pixels painted by `paint` (u, v from 0 to 1, v down), made once per run and
// painted when first drawn (`paint` is kept until then, so it holds its values, not references).
engine::TextureHandle PatternTexture(const std::string& key, int size,
                                     const std::function<engine::Color(float u, float v)>& paint,
                                     engine::TextureFilter filter = engine::TextureFilter::Linear);
// Square tiles of two colours, `count` along each side, with grout lines.
engine::TextureHandle CheckerTexture(const std::string& key, engine::Color a, engine::Color b, int count,
                                     engine::Color grout);
// Boards running along v, `count` across, shaded board by board.
engine::TextureHandle PlankTexture(const std::string& key, engine::Color wood, int count);
// Marble of `base` with soft veins of `vein`, in `count` squares along each side.
engine::TextureHandle MarbleTexture(const std::string& key, engine::Color base, engine::Color vein,
                                    int count);
// Vertical stripes of two colours, `count` pairs across.
engine::TextureHandle StripeTexture(const std::string& key, engine::Color a, engine::Color b, int count);

// Tags of the surfaces a background restyles: every store's floor slabs and its walls.
inline constexpr const char* kFloorTag = "StoreFloor";
inline constexpr const char* kWallTag = "StoreWall";

// The floor (a slab under the whole store) and the back wall with its skirting.
engine::SceneObject& Floor(const std::string& name, engine::Transform& parent, engine::TextureHandle texture,
                           engine::Color tint = engine::Color::White());
engine::SceneObject& BackWall(const std::string& name, engine::Transform& parent, engine::Color wall,
                              engine::Color skirting, engine::TextureHandle texture = {});
// The side walls, out of the lobby view but seen when the camera turns.
void SideWalls(engine::Transform& parent, engine::Color colour);

// A wall unit with `boards` boards; `fill` (0–1) of each board's room holds goods.
engine::SceneObject& ShelfUnit(engine::Transform& parent, StoreBuilder& store, engine::Vector3 position,
                               float width, int boards, engine::Color frame, float fill = 1.0f,
                               engine::Color board = engine::Color::FromHex("#FFF8EE"));
engine::SceneObject& Plant(engine::Transform& parent, engine::Vector3 position, float size,
                           engine::Color pot = engine::Color::FromHex("#E07A5F"),
                           engine::Color leaves = engine::Color::FromHex("#5CC36B"));
// A board with words on it, facing the player; `height` is the board's.
engine::SceneObject& Sign(engine::Transform& parent, engine::Vector3 position, const std::string& words,
                          engine::Color board, engine::Color ink, float width, float height = 0.32f,
                          float characterSize = 0.2f);
// A pendant lamp hanging at `position` on a cord of `cord` metres.
engine::SceneObject& Lamp(engine::Transform& parent, engine::Vector3 position, engine::Color shade,
                          float cord = 1.2f);
engine::SceneObject& Fridge(engine::Transform& parent, StoreBuilder& store, engine::Vector3 position,
                            float width, float height, engine::Color header);
engine::SceneObject& Table(engine::Transform& parent, engine::Vector3 position, engine::Vector3 size,
                           engine::Color top, engine::Color legs);
engine::SceneObject& FruitStand(engine::Transform& parent, engine::Vector3 position, engine::Color crate);
engine::SceneObject& Balloons(engine::Transform& parent, engine::Vector3 position);
engine::SceneObject& Rug(engine::Transform& parent, engine::Vector3 position, engine::Vector3 size,
                         engine::Color colour);
engine::SceneObject& Column(engine::Transform& parent, engine::Vector3 position, float height, float radius,
                            engine::Color colour, engine::Color capital);
// A few goods standing on a surface at height `y` around `position`, along x over `width`.
void GoodsRow(engine::Transform& parent, StoreBuilder& store, engine::Vector3 position, float width,
              float maxHeight = 0.3f);

} // namespace store_furniture
