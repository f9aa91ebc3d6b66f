// The looks of the money: banknotes of each value in their own colour with a printed face, and coins sized
// and coloured by value, all at their real size in metres. The money spawner's factory builds pieces here.
//
// A piece is one object: its mesh (a thin rounded slab for a banknote, a disc for a coin) lying flat in the
// XZ plane with its face up, and a box collider a little larger than the piece so that a finger finds it.
// A banknote's long side runs along its local X and its face reads upright seen from −Z (the player).
// Faces are textures painted once per value when first needed.
#pragma once

#include "game/money/BanknoteMaterials.h"
#include "game/money/MoneySpawner.h"
#include "platform/base/Decimal.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

// Width (X), thickness (Y) and depth (Z) of a piece of `value`: banknotes 0.156 × 0.066, coins at their own
// diameters (the 50c the largest, the 10c the smallest).
engine::Vector3 MoneyPieceSize(const engine::Decimal& value);
// The colour of a value: a banknote's own colour, a coin's metal.
engine::Color MoneyColor(const engine::Decimal& value);
// The piece's own look: a banknote's face material, a coin's metal.
engine::Material MoneyPieceMaterial(const engine::Decimal& value);
// The money skins the cosmetics offer: 0 the banknotes' own faces, then pastel, gold foil, neon night,
// sepia and candy stripes. Coins look the same in every skin.
inline constexpr int MoneySkinCount = 6;
BanknoteMaterials MoneySkin(int skin);
// Skin 0.
BanknoteMaterials StandardMoneySkin();
// The face of a banknote of `value` in `skin` (clamped to 0 … MoneySkinCount − 1), or of a coin; painted
// once, then shared.
engine::TextureHandle MoneyFaceTexture(const engine::Decimal& value, int skin = 0);

// Builds a piece of `value` as a child of `parent`, at its origin (the spawner's factory).
engine::SceneObject& BuildMoneyPiece(const engine::Decimal& value, engine::Transform& parent);
// Gives the spawner this file's factory.
void UseMoneyPrefab(MoneySpawner& spawner);
