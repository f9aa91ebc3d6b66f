// The cash drawer's looks and wiring: a bright till on the counter with its ten compartments (labels,
// counts, empty and refill overlays, cross marks, exchange highlights, a hidden chest key), the drawer skins
// and the display with its caption and amount.
//
// Layout, in the drawer's own space (metres; its origin on the counter top, x to the player's right, z away
// from the player): 0.88 wide and 0.42 deep, under 0.06 high. The banknote row (1, 5, 10, 20, 50 from left
// to right) lies behind the coin row (1c … 50c), and the housing with the display stands at the back.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

class CashRegister;
class MoneySpawner;
struct LevelSceneObjects;

struct CashRegisterPrefabLayout {
    static constexpr float Width = 0.88f;
    static constexpr float Depth = 0.42f;
    // Height of the compartments' floors above the counter, where their pieces lie.
    static constexpr float FloorY = 0.008f;
    // Where each row's compartments have their origin (z), and their pitch along x.
    static constexpr float BanknoteRowZ = 0.07f;
    static constexpr float CoinRowZ = -0.09f;
    static constexpr float Pitch = Width / 5;
    // The drawer skins built, in the cosmetics' order (0 the standard look).
    static constexpr int SkinCount = 3;
};

// The body and trim colours of drawer skin `skin` (clamped to the skins built), for its picture.
engine::Color DrawerSkinBodyColor(int skin);
engine::Color DrawerSkinTrimColor(int skin);

// Builds the drawer under `counter` (the drawer's spot on the counter), wires it to the scene's money
// spawner (whose money looks it also provides) and sets objects.cashRegister. The compartments' colliders
// are on the coin-slot and banknote-slot layers, tagged "CashRegisterSlot".
void BuildCashRegister(LevelSceneObjects& objects, engine::Transform& counter);
// The same without the scene's struct (tests): the drawer under `parent`, using `spawner` when given.
CashRegister& BuildCashRegisterObject(engine::Transform& parent, MoneySpawner* spawner);
