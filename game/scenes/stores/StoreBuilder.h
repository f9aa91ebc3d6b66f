// StoreBuilder: builds one store interior and its look level by level. The store's shell (walls, floor)
// stands under Root(); each Step() opens the next level's group, hidden until the store upgrade level
// reveals it, with the points where its unlock puffs play and the older finishes it replaces.
//
// Where things may stand (metres, see LevelSceneObjects.h): the lobby camera sees the back wall between
// x = ±1.9 up to y ≈ 1.85 below the HUD, and the floor from the counter (z ≈ 1) to the wall (z = 4). The
// shoppers' points of the second store's layout, shared by every store but the first, stay free floor; the
// spots below keep clear of them.
#pragma once

#include "game/progression/StoreUpgradeVisualUnlocks.h"
#include "game/store/ProductCatalogue.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

#include <string>
#include <vector>

namespace store_spots {
// The back wall's face, and the line the wall units stand on (their backs to the wall).
inline constexpr float kWallZ = 4.0f;
inline constexpr float kUnitZ = 3.78f;
// Wall units: left, centre and right, each up to 1.05 wide.
inline constexpr float kUnitX = 1.3f;
inline constexpr float kUnitWidth = 1.05f;
// The wall above the units, where signs hang.
inline constexpr float kSignY = 1.56f;
// Floor spots: the back corners, left and right of the floor, and the centrepiece.
inline constexpr engine::Vector3 kBackLeft{-1.75f, 0, 3.5f};
inline constexpr engine::Vector3 kBackRight{1.78f, 0, 3.45f};
inline constexpr engine::Vector3 kFloorLeft{-0.8f, 0, 2.25f};
inline constexpr engine::Vector3 kFloorRight{0.95f, 0, 1.95f};
inline constexpr engine::Vector3 kCentre{0.2f, 0, 1.8f};
// Hanging lights: low enough to hang in sight, over the floor's sides.
inline constexpr float kLampY = 1.85f;
inline constexpr float kLampZ = 2.6f;
inline constexpr float kLampX = 1.05f;
} // namespace store_spots

class StoreBuilder {
public:
    // Builds under a new object named `name` below `parent`; `productOffset` varies the goods per store.
    StoreBuilder(const std::string& name, engine::Transform& parent,
                 const std::vector<ProductTemplate>& products, int productOffset);

    engine::SceneObject& Store() const { return *_store; }
    engine::Transform& Root() const;

    // Opens the next level's group (hidden). Everything built under the returned transform appears with it.
    engine::Transform& Step(const std::string& name);
    // The open step replaces `object` (hidden from the step's level on).
    void Replaces(engine::SceneObject& object);
    // The open step's unlock puffs play here (store coordinates).
    void PuffAt(engine::Vector3 position);

    // Products for shelves, each call the next one of the catalogue.
    const ProductTemplate& NextProduct();
    bool HasProducts() const { return !_products.empty(); }

    // The look, one entry per Step, in order.
    StoreUpgradeVisualUnlocks TakeUnlocks() { return std::move(_unlocks); }

private:
    engine::SceneObject* _store = nullptr;
    engine::SceneObject* _puffRoot = nullptr;
    const std::vector<ProductTemplate>& _products;
    int _next = 0;
    StoreUpgradeVisualUnlocks _unlocks;
};
