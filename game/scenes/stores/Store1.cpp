// Store 1, the corner shop: warm wood, a fruit stand and a counter of sweets.
#include "game/scenes/stores/StoreKit.h"

namespace {

const Color kWood = Color::FromHex("#C98F5A");
const Color kWoodDark = Color::FromHex("#A8703F");
const Color kCream = Color::FromHex("#F6E3C4");
const Color kRed = Color::FromHex("#E4572E");

} // namespace

// The floor and walls hung on the root are the shop before any upgrade. After them come ten steps,
// numbered 0 to 9 in the order of the Step calls, and the parts of an upgrade hang on the
// Transform its Step returns. PuffAt and Replaces name no step, so they have to stay behind the
// Step they belong to; moving a block means moving its puffs with it.
void BuildStore1(StoreBuilder& store) {
    Transform& root = store.Root();
    // Kept by reference because step 5 names this floor as the one it replaces.
    engine::SceneObject& floor =
        Floor("Floor", root,
              CheckerTexture("store1 floor", Color::FromHex("#F6E7CF"), Color::FromHex("#EBD3B0"), 8,
                             Color::FromHex("#E2C9A4")));
    // Kept for step 7, which puts a papered wall in its place.
    engine::SceneObject& wall = BackWall("Back Wall", root, kCream, kWoodDark);
    SideWalls(root, Color::FromHex("#F9EBD6"));

    // 0: the bare shop, two half-stocked wooden units.
    Transform& bare = store.Step("Wall Shelves");
    // One unit either side of the middle, leaving x = 0 free for step 1. The 0.55 is the stock
    // share; the middle unit leaves it out and comes full.
    for (float x : {-kUnitX, kUnitX})
        ShelfUnit(bare, store, {x, 0, kUnitZ}, kUnitWidth, 3, kWood, 0.55f);
    store.PuffAt({-kUnitX, 0.8f, kUnitZ});
    store.PuffAt({kUnitX, 0.8f, kUnitZ});

    // 1: the middle unit, full.
    ShelfUnit(store.Step("Middle Shelf"), store, {0, 0, kUnitZ}, kUnitWidth, 3, kWood);
    store.PuffAt({0, 0.8f, kUnitZ});

    // 2: plants in the back corners.
    Transform& plants = store.Step("Plants");
    Plant(plants, kBackLeft, 1.5f);
    Plant(plants, kBackRight, 1.3f);
    // Raised 0.6 from the floor so that the puff bursts around the leaves and not at the pot's
    // foot.
    store.PuffAt(kBackLeft + Vector3{0, 0.6f, 0});
    store.PuffAt(kBackRight + Vector3{0, 0.6f, 0});

    // 3: warm pendant lamps.
    Transform& lamps = store.Step("Lamps");
    for (float x : {-kLampX, kLampX})
        Lamp(lamps, {x, kLampY, kLampZ}, Color::FromHex("#FFB347"));
    store.PuffAt({-kLampX, kLampY, kLampZ});
    store.PuffAt({kLampX, kLampY, kLampZ});

    // 4: the shop's name over the shelves.
    Sign(store.Step("Sign"), {0, kSignY, 3.95f}, "CORNER SHOP", kRed, Color::White(), 2.3f);
    // 0.15 nearer the room than the sign at 3.95, so the puff appears in front of it.
    store.PuffAt({0, kSignY, 3.8f});

    // 5: a wooden floor instead of the tiles.
    Floor("Wood Floor", store.Step("Wood Floor"),
          PlankTexture("store1 planks", Color::FromHex("#D9A066"), 10));
    // The planks cover the same ground as the tiles, so the old floor has to give way or the two
    // would overlap.
    store.Replaces(floor);
    store.PuffAt({-0.6f, 0.1f, 1.6f});
    store.PuffAt({0.8f, 0.1f, 2.6f});

    // 6: the fruit stand with its awning.
    Transform& fruit = store.Step("Fruit Stand");
    FruitStand(fruit, kFloorLeft, kWood);
    Block("Post", fruit, kWoodDark, kFloorLeft + Vector3{-0.42f, 0, 0.2f}, {0.04f, 1.2f, 0.04f});
    Block("Post", fruit, kWoodDark, kFloorLeft + Vector3{0.42f, 0, 0.2f}, {0.04f, 1.2f, 0.04f});
    // Tilted 12 degrees about x: over its depth of 0.55 one long edge lies about 0.11 lower than
    // the other. Its centre, at 1.22, is just above the posts' height of 1.2.
    Part("Awning", fruit, Mesh::Box(), Color::FromHex("#FF6F59"), kFloorLeft + Vector3{0, 1.22f, 0.05f},
         {1.0f, 0.04f, 0.55f}, {-12, 0, 0});
    store.PuffAt(kFloorLeft + Vector3{0, 0.7f, 0});

    // 7: wood panelling below a striped paper.
    Transform& panels = store.Step("Panelling");
    BackWall("Papered Wall", panels, Color::White(), kWoodDark,
             StripeTexture("store1 paper", Color::FromHex("#FBE3BD"), Color::FromHex("#E9A96B"), 24));
    store.Replaces(wall);
    // 0.9 tall and centred at 0.45, so it runs from the floor up to 0.9. The rail below covers
    // 0.895 to 0.945 and hides the top edge, standing out a little further into the room.
    Part("Wainscot", panels, Mesh::Box(), Material::Textured(PlankTexture("store1 wainscot", kWood, 30)),
         {0, 0.45f, 3.985f}, {9, 0.9f, 0.03f}, {}, -7);
    Part("Rail", panels, Mesh::Box(), kWoodDark, {0, 0.92f, 3.97f}, {9, 0.05f, 0.05f}, {}, -6);
    store.PuffAt({-1.7f, 1.2f, 3.8f});
    store.PuffAt({1.7f, 1.2f, 3.8f});

    // 8: a sweets counter with glass jars.
    Transform& sweets = store.Step("Sweets Counter");
    Table(sweets, kFloorRight, {0.9f, 0.8f, 0.5f}, kWoodDark, kWoodDark);
    Block("Front", sweets, kWood, kFloorRight + Vector3{0, 0.05f, -0.22f}, {0.86f, 0.7f, 0.04f});
    const Color jars[] = {Color::FromHex("#FF6F91"), Color::FromHex("#FFC75F"), Color::FromHex("#8BD346"),
                          Color::FromHex("#4CB5F5")};
    // The bound has to match the length of `jars`.
    for (int i = 0; i < 4; ++i) {
        // Jars stand at x = -0.3, -0.1, 0.1 and 0.3, on the table's height of 0.8. A fifth would
        // land at 0.5, past the table's half width of 0.45, so it would need a closer spacing.
        const Vector3 p = kFloorRight + Vector3{-0.3f + 0.2f * i, 0.8f, 0};
        Part("Sweets", sweets, Mesh::Sphere(6, 10), jars[i], p + Vector3{0, 0.08f, 0}, {0.12f, 0.12f, 0.12f});
        Part("Jar", sweets, Mesh::Cylinder(14), Color::FromHex("#E8F6FF").WithAlpha(0.45f),
             p + Vector3{0, 0.1f, 0}, {0.15f, 0.2f, 0.15f});
        // The jar reaches 0.2 above the table and the lid covers 0.195 to 0.225, overlapping the
        // rim so that no gap shows.
        Part("Lid", sweets, Mesh::Cylinder(14), kRed, p + Vector3{0, 0.21f, 0}, {0.16f, 0.03f, 0.16f});
    }
    store.PuffAt(kFloorRight + Vector3{0, 0.9f, 0});

    // 9: a round table of specials under balloons, on a rug.
    Transform& centre = store.Step("Specials Table");
    Rug(centre, kCentre + Vector3{0, 0, 0.1f}, {1.3f, 0, 1.0f}, Color::FromHex("#FFB5A7"));
    // The top's upper face is at 0.62 + 0.025 = 0.645, and the goods below are set at 0.65, just
    // clear of it. Move the leg, goods, balloons and sign along if this height changes.
    Part("Table Top", centre, Mesh::Cylinder(20), kWood, kCentre + Vector3{0, 0.62f, 0}, {0.7f, 0.05f, 0.7f});
    Part("Table Leg", centre, Mesh::Cylinder(12), kWoodDark, kCentre + Vector3{0, 0.31f, 0},
         {0.1f, 0.6f, 0.1f});
    GoodsRow(centre, store, kCentre + Vector3{0, 0.65f, 0}, 0.55f, 0.22f);
    Balloons(centre, kCentre + Vector3{0, 1.45f, 0.1f});
    Sign(centre, kCentre + Vector3{0, 1.0f, -0.05f}, "SPECIAL", Color::FromHex("#FFD166"),
         Color::FromHex("#2B3440"), 0.7f, 0.18f, 0.12f);
    store.PuffAt(kCentre + Vector3{0, 0.9f, 0});
}
