// Store 2, the supermarket: fridges, white light and cool blue.
#include "game/scenes/stores/StoreKit.h"

namespace {

// These are the store's own shades and differ from the interface palette's colours of the same
// names. kWhite is slightly blue, so parts in pure white use Color::White().
const Color kBlue = Color::FromHex("#2F8FE0");
const Color kSkyBlue = Color::FromHex("#7CC6FE");
const Color kWhite = Color::FromHex("#F7FBFF");

// A bucket of cut flowers.
void FlowerBucket(Transform& parent, Vector3 position, Color flowers) {
    // Centred at half its height of 0.4, so `position` is the point on the floor where the bucket
    // stands.
    Part("Bucket", parent, Mesh::Cylinder(14), Color::FromHex("#B8C4D0"), position + Vector3{0, 0.2f, 0},
         {0.34f, 0.4f, 0.34f});
    for (int i = 0; i < 7; ++i) {
        // Seven steps of 0.9 radians make 6.3, almost a full turn, so the flowers spread evenly
        // round the bucket. Another flower count needs another step.
        const float a = static_cast<float>(i) * 0.9f;
        // The ring's radius of 0.1 stays inside the bucket's 0.17. Heights cycle through 0.62,
        // 0.67 and 0.72, so neighbouring heads aren't level.
        const Vector3 head =
            position + Vector3{0.1f * std::cos(a), 0.62f + 0.05f * (i % 3), 0.1f * std::sin(a)};
        // The stem is 0.28 long and centred 0.14 below the head, so its upper end meets the middle
        // of the flower at whatever height the head is.
        Part("Stem", parent, Mesh::Box(), Color::FromHex("#4FA35A"), head - Vector3{0, 0.14f, 0},
             {0.015f, 0.28f, 0.015f});
        // Odd flowers take the given colour and even ones a lighter tint: three plain and four
        // light.
        Part("Flower", parent, Mesh::Sphere(5, 8), i % 2 ? flowers : scene_parts::Lighter(flowers, 0.4f),
             head, {0.1f, 0.08f, 0.1f});
    }
}

} // namespace

// The base shell goes on the root, then ten upgrades follow in the order of their Step calls, each
// with its own puffs. The first floor and wall are held by reference until steps 5 and 7 replace
// them, so both must be built before any step. Steps share the kit's anchor points, such as
// kBackLeft or kFloorRight, and place their parts by offsets from them, so moving an anchor
// carries the whole group.
void BuildStore2(StoreBuilder& store) {
    Transform& root = store.Root();
    engine::SceneObject& floor = Floor(
        "Floor", root,
        CheckerTexture("store2 floor", kWhite, Color::FromHex("#E3E8EE"), 8, Color::FromHex("#D0D7DF")));
    engine::SceneObject& wall = BackWall("Back Wall", root, Color::FromHex("#C9E4F7"), kBlue);
    SideWalls(root, Color::FromHex("#E8F4FC"));

    // 0: two drinks fridges.
    Transform& fridges = store.Step("Fridges");
    // Set 0.1 nearer the room than the aisle shelf that step 1 puts between them.
    for (float x : {-kUnitX, kUnitX})
        Fridge(fridges, store, {x, 0, kUnitZ - 0.1f}, kUnitWidth, 1.5f, kBlue);
    store.PuffAt({-kUnitX, 0.8f, kUnitZ});
    store.PuffAt({kUnitX, 0.8f, kUnitZ});

    // 1: the aisle shelf between them.
    ShelfUnit(store.Step("Aisle Shelf"), store, {0, 0, kUnitZ}, kUnitWidth, 3, kSkyBlue);
    store.PuffAt({0, 0.8f, kUnitZ});

    // 2: buckets of flowers by the door corners.
    Transform& flowers = store.Step("Flower Buckets");
    FlowerBucket(flowers, kBackLeft, Color::FromHex("#FF6F91"));
    // About 0.335 from the first bucket's centre, just under one bucket width of 0.34, so the two
    // stand rim to rim.
    FlowerBucket(flowers, kBackLeft + Vector3{0.3f, 0, 0.15f}, Color::FromHex("#FFD166"));
    FlowerBucket(flowers, kBackRight, Color::FromHex("#B983FF"));
    Plant(flowers, kBackRight + Vector3{-0.05f, 0, 0.3f}, 1.4f, kBlue);
    store.PuffAt(kBackLeft + Vector3{0, 0.5f, 0});
    store.PuffAt(kBackRight + Vector3{0, 0.5f, 0});

    // 3: bars of white light.
    Transform& lights = store.Step("Light Bars");
    for (float x : {-kLampX, kLampX}) {
        // Housing, tube, wires and puff all take their place from this point, so a bar moves as
        // one piece.
        const Vector3 bar{x, kLampY - 0.05f, kLampZ};
        Block("Housing", lights, kBlue, bar, {1.2f, 0.1f, 0.24f});
        // Unlit, so the tube shows plain white whatever the scene's lighting and looks like the
        // light source. It is smaller than the housing on both sides, which leaves a blue rim
        // around it.
        Part("Tube", lights, Mesh::Box(), Material::Colored(Color::White(), engine::Shading::Unlit),
             bar + Vector3{0, -0.005f, 0}, {1.12f, 0.05f, 0.2f});
        for (float dx : {-0.4f, 0.4f})
            Block("Wire", lights, Color::FromHex("#8A94A0"), bar + Vector3{dx, 0.06f, 0},
                  {0.01f, 1.2f, 0.01f});
        // Inside the loop, so each bar gets a puff of its own.
        store.PuffAt(bar);
    }

    // 4: the banner.
    Sign(store.Step("Banner"), {0, kSignY, 3.95f}, "SUPERMARKET", kBlue, Color::White(), 2.5f);
    store.PuffAt({0, kSignY, 3.8f});

    // 5: blue and white tiles.
    Floor("Tiled Floor", store.Step("Tiled Floor"),
          CheckerTexture("store2 tiles", Color::FromHex("#CFE8FA"), kWhite, 10, Color::FromHex("#B5D6EE")));
    // Must follow the Step call above, since it doesn't say which step does the replacing.
    store.Replaces(floor);
    store.PuffAt({-0.6f, 0.1f, 1.6f});
    store.PuffAt({0.8f, 0.1f, 2.6f});

    // 6: crates of fruit with a price board.
    Transform& fruit = store.Step("Fruit Crates");
    FruitStand(fruit, kFloorLeft, Color::FromHex("#5AA9E6"));
    Block("Board Post", fruit, Color::FromHex("#8A94A0"), kFloorLeft + Vector3{0, 0.55f, 0.2f},
          {0.03f, 0.55f, 0.03f});
    // Centred at 1.18, just over the post, which starts at 0.55 and is 0.55 tall.
    Sign(fruit, kFloorLeft + Vector3{0, 1.18f, 0.2f}, "FRESH", Color::White(), Color::FromHex("#3E9A3A"),
         0.6f, 0.2f, 0.13f);
    store.PuffAt(kFloorLeft + Vector3{0, 0.7f, 0});

    // 7: tiled walls.
    Transform& tiles = store.Step("Tiled Wall");
    BackWall("Tiled Wall", tiles, Color::White(), kBlue,
             CheckerTexture("store2 wall", Color::White(), Color::FromHex("#F2F8FC"), 16,
                            Color::FromHex("#9FC9E8")));
    // `wall` is the plain wall from the top of this function, not the tiled one just built under
    // the same kind of call.
    store.Replaces(wall);
    // A band of blue tiles along the wall, above the fridges.
    Part("Tile Band", tiles, Mesh::Box(),
         Material::Textured(CheckerTexture("store2 band", kBlue, kSkyBlue, 16, Color::White())),
         {0, 1.38f, 3.985f}, {9, 0.14f, 0.02f}, {}, -6);
    store.PuffAt({-1.7f, 1.2f, 3.8f});
    store.PuffAt({1.7f, 1.2f, 3.8f});

    // 8: a chest freezer of ice cream.
    Transform& freezer = store.Step("Freezer");
    Block("Body", freezer, Color::FromHex("#F2F6FA"), kFloorRight, {0.9f, 0.75f, 0.55f});
    // Centred 0.28 out, just past the body's half depth of 0.275, so the thin stripe lies on the
    // front face and isn't buried in it.
    Block("Stripe", freezer, kBlue, kFloorRight + Vector3{0, 0.5f, -0.28f}, {0.9f, 0.12f, 0.01f});
    const Color tubs[] = {Color::FromHex("#FFB5C2"), Color::FromHex("#FFF1B5"), Color::FromHex("#9B6B4A"),
                          Color::FromHex("#B5F0C8")};
    // Two rows of four: i % 4 picks the column and the flavour, i / 4 the row. Tub 5 is in column
    // 1, row 1, at x = -0.14 and z = 0.1. The division has to stay in integers, or the rows would
    // slant.
    for (int i = 0; i < 8; ++i)
        Part("Tub", freezer, Mesh::Cylinder(12), tubs[i % 4],
             kFloorRight + Vector3{-0.32f + 0.18f * (i % 4), 0.78f, -0.12f + 0.22f * (i / 4)},
             {0.14f, 0.08f, 0.14f});
    // Its underside is at 0.83, just over the tub tops at 0.82. The low alpha keeps the ice cream
    // visible through it.
    Part("Lid", freezer, Mesh::Box(), Color::FromHex("#BFE6FF").WithAlpha(0.3f),
         kFloorRight + Vector3{0, 0.84f, 0}, {0.88f, 0.02f, 0.53f});
    store.PuffAt(kFloorRight + Vector3{0, 0.9f, 0});

    // 9: a tower of offers.
    Transform& tower = store.Step("Offer Tower");
    Rug(tower, kCentre + Vector3{0, 0, 0.05f}, {1.2f, 0, 0.9f}, kSkyBlue);
    // Rows of 4, 3, 2 and 1 cans, ten in all. `across` falls by one a level, so a fifth level
    // would hold none.
    for (int level = 0; level < 4; ++level) {
        const int across = 4 - level;
        for (int i = 0; i < across; ++i) {
            // Asked for once per can, inside the inner loop, so the tower uses ten products. Just
            // the main colour is taken from each.
            const ProductTemplate& p = store.NextProduct();
            // Subtracting 0.15 * (across - 1) centres the row: four cans stand at -0.45, -0.15,
            // 0.15 and 0.45, three at -0.3, 0 and 0.3, so a can rests over the gap between two
            // below. Levels are 0.28 apart for cans 0.27 tall.
            Part("Can", tower, Mesh::Cylinder(12), p.mainColor,
                 kCentre + Vector3{-0.15f * (across - 1) + 0.3f * i, 0.14f + 0.28f * level, 0},
                 {0.24f, 0.27f, 0.24f});
        }
    }
    // The top can ends at about 1.12, so the sign's centre at 1.35 leaves it clear of the tower.
    Sign(tower, kCentre + Vector3{0, 1.35f, 0}, "SALE", Color::FromHex("#FFD166"), Color::FromHex("#E63946"),
         0.6f, 0.26f, 0.18f);
    store.PuffAt(kCentre + Vector3{0, 0.8f, 0});
}
