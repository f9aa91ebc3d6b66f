// The store floor of the level scene: the store interior of the saved upgrade level (the unlocker builds the
// others when it first shows them) with the looks that store upgrades reveal
// (game/scenes/stores/), the idle shoppers' points, the counter with the drawer's spot, the customer's
// payment area, the product spot, the characters' spawn point, the card terminal's and scanner's places, the
// speech bubble, the camera and the light. Positions follow the layout described in LevelSceneObjects.h.
#pragma once

#include "game/store/ProductCatalogue.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

struct LevelSceneObjects;

struct LevelLayout {
    static constexpr engine::Vector3 CameraPosition{0, 2.9f, -2.6f};
    static constexpr float CameraFieldOfView = 52.0f;
    // The view down onto the counter stands higher and further back, so that the drawer, the mat and the
    // face of the customer leaning over the counter fit between the HUD and the banner. It sits 3 cm up
    // its own up axis from (0, 3.4, −2.65), which lowers the picture (the head most of all: about 12 px
    // of 960) so the tallest hair clears the day's markers while the drawer still clears the banner.
    static constexpr engine::Vector3 GameViewCameraPosition{0, 3.414f, -2.623f};
    static constexpr engine::Vector3 DrawerSpot{0, 1.1f, -2.15f};
    static constexpr engine::Vector3 ProductSpot{-0.28f, 1.1f, -0.78f};
    static constexpr engine::Vector3 PaymentArea{0.15f, 1.1f, -1.0f};
    // Pieces laid on the payment mat (the customer's cash, the change handed back) rest 2 mm above its
    // surface (counter top + 6 mm): at the counter's own height they would lie inside the mat, hidden.
    static constexpr float OnMatY = 1.108f;
    // The mat (its top, inside the rim) is 0.62 × 0.36 round (0.18, −0.98). Banknotes fan out from the
    // player's side of its left part, clear of the belt's rail; coins lie on seats to their right, in rows
    // of three from the corner nearest the player, each seat as wide as the widest coin drawn and a little
    // more, so coins of different values never cover each other. The customer view sees the mat from about
    // 2 cm in from its near edge, so nothing lies closer to the player than that.
    static constexpr engine::Vector3 CashPosition{0.02f, OnMatY, -1.09f};
    static constexpr engine::Vector3 CoinSeatsCorner{0.11f, OnMatY, -1.14f};
    static constexpr int CoinSeatsPerRow = 3;
    static constexpr float CoinSeatGap = 0.008f;
    static constexpr engine::Vector3 PosMachineCounter{0.3f, 1.1f, -1.65f};
    static constexpr engine::Vector3 PosMachineRest{0.3f, 1.1f, -3.65f};
    static constexpr engine::Vector3 ScannerCounter{-0.3f, 1.1f, -1.65f};
    static constexpr engine::Vector3 ScannerRest{-0.3f, 1.1f, -3.65f};
    static constexpr engine::Vector3 SpeechBubble{0.46f, 2.02f, -0.2f};
    // Store interiors, one per store number.
    static constexpr int StoreCount = 6;
    // Shoppers placed by the level (never more than a store's points).
    static constexpr int TotalShoppers = 7;
};

// Builds the floor into `objects` (the first of the level scene's builders).
void BuildLevelLayout(LevelSceneObjects& objects);
// A product's look under `parent`: its body in the product's shape, size and colours, the price tag with
// its label ("Price/PriceText", "PriceTAG") facing the player, and a hidden security tag.
engine::SceneObject& BuildProductLook(const ProductTemplate& product, engine::Transform& parent);
