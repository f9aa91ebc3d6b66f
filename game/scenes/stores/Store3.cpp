// Store 3, the garden market: benches of pots under greenhouse glass, plant tables and hanging baskets.
#include "game/scenes/stores/StoreKit.h"

namespace {

// Builds the garden market out of coloured primitive meshes. BuildStore3 puts a plain floor and
// walls directly under the store's root, then opens ten named steps in a fixed order and hangs
// each step's parts on the Transform that Step returns. The helpers before it keep no state: they
// add parts to the parent they are given, so one helper can serve several objects. The first floor
// and back wall are held by reference because later steps hand them to Replaces.
const Color kGreen = Color::FromHex("#4FA35A");
const Color kLeaf = Color::FromHex("#6CC46B");
const Color kTimber = Color::FromHex("#B88352");
const Color kTerracotta = Color::FromHex("#D9734E");
// The loops wrap their index with a handwritten % 5, so adding or removing a colour means changing
// those expressions as well.
const Color kFlowers[] = {Color::FromHex("#FF6F91"), Color::FromHex("#FFD166"), Color::FromHex("#B983FF"),
                          Color::FromHex("#FF9F5A"), Color::White()};

// A small pot with a round bush, flowering when `flower` is not transparent.
void Pot(Transform& parent, Vector3 position, float size, Color flower) {
    // The given position is the pot's foot: the cylinder is lifted by 0.06 * size, half of its
    // 0.12 * size height. The bush height uses the same factor, so it stays seated in the pot at
    // any size.
    Part("Pot", parent, Mesh::Cylinder(12), kTerracotta, position + Vector3{0, 0.06f * size, 0},
         Vector3{0.14f, 0.12f, 0.14f} * size);
    Part("Bush", parent, Mesh::Sphere(5, 8), kLeaf, position + Vector3{0, 0.17f * size, 0},
         Vector3{0.17f, 0.15f, 0.17f} * size);
    // Alpha serves as the "no flower" flag, so a fully transparent colour leaves a plain green
    // bush instead of adding an invisible mesh.
    if (flower.a > 0)
        Part("Bloom", parent, Mesh::Sphere(5, 8), flower, position + Vector3{0.02f, 0.24f * size, -0.03f},
             Vector3{0.08f, 0.07f, 0.08f} * size);
}

// A timber bench with two rows of pots.
void PottingBench(Transform& parent, Vector3 position, float width, int seed) {
    Table(parent, position, {width, 0.75f, 0.45f}, kTimber, scene_parts::Darker(kTimber, 0.2f));
    Block("Shelf", parent, kTimber, position + Vector3{0, 0.25f, 0}, {width - 0.1f, 0.03f, 0.4f});
    for (int i = 0; i < 5; ++i) {
        // Spreads five pots evenly with a 0.12 margin at both ends: i = 0 gives -width / 2 + 0.12,
        // i = 2 the middle and i = 4 width / 2 - 0.12. The divisor is the number of gaps, one less
        // than the number of pots.
        const float x = position.x - width / 2 + 0.12f + (width - 0.24f) * static_cast<float>(i) / 4.0f;
        // Height 0.75 is absolute and matches the table height above. Only x and z come from the
        // bench position, so a bench has to stand at y = 0 for its pots to sit on it.
        Pot(parent, {x, 0.75f, position.z - 0.08f}, 1.0f, kFlowers[(i + seed) % 5]);
        // The lower row stands at 0.28, the shelf's 0.25 plus its 0.03 thickness, and passes a
        // transparent colour to leave out the blooms.
        Pot(parent, {x + 0.05f, 0.28f, position.z}, 0.9f, Color{0, 0, 0, 0});
    }
}

// A basket on three chains with trailing leaves.
void HangingBasket(Transform& parent, Vector3 position, Color flower) {
    // One unit long and centred 0.6 up, the chain spans 0.1 to 1.1 above the basket's centre, so
    // its lower end is hidden in the leaves, which reach 0.17.
    Part("Chain", parent, Mesh::Box(), Color::FromHex("#6B6F76"), position + Vector3{0, 0.6f, 0},
         {0.012f, 1.0f, 0.012f});
    Part("Basket", parent, Mesh::Sphere(6, 12), Color::FromHex("#A8703F"), position, {0.34f, 0.2f, 0.34f});
    Part("Leaves", parent, Mesh::Sphere(6, 10), kLeaf, position + Vector3{0, 0.08f, 0}, {0.4f, 0.18f, 0.4f});
    for (int i = 0; i < 4; ++i) {
        // 1.57 is about a quarter turn in radians, which spaces four trails around the basket. The
        // blooms add 0.8, roughly half that step, and so fall between the trails.
        const float a = static_cast<float>(i) * 1.57f + 0.4f;
        Part("Trail", parent, Mesh::Capsule(8, 2), kGreen,
             position + Vector3{0.15f * std::cos(a), -0.16f, 0.15f * std::sin(a)}, {0.06f, 0.14f, 0.06f});
        Part("Bloom", parent, Mesh::Sphere(5, 8), flower,
             position + Vector3{0.17f * std::cos(a + 0.8f), 0.12f, 0.17f * std::sin(a + 0.8f)},
             {0.08f, 0.07f, 0.08f});
    }
}

} // namespace

void BuildStore3(StoreBuilder& store) {
    Transform& root = store.Root();
    // Kept for step 5, which needs this object to name what its tiles replace.
    engine::SceneObject& floor =
        Floor("Floor", root,
              CheckerTexture("store3 floor", Color::FromHex("#B9AC8C"), Color::FromHex("#AD9F7E"), 8,
                             Color::FromHex("#9C8E6E")));
    engine::SceneObject& wall = BackWall("Back Wall", root, Color::FromHex("#BFE0A6"), kGreen);
    SideWalls(root, Color::FromHex("#EAF5DF"));

    // 0: two potting benches.
    Transform& benches = store.Step("Potting Benches");
    PottingBench(benches, {-kUnitX, 0, kUnitZ}, kUnitWidth, 0);
    // Seed 2 starts this bench at the third flower colour, so the two benches don't show the same
    // sequence.
    PottingBench(benches, {kUnitX, 0, kUnitZ}, kUnitWidth, 2);
    store.PuffAt({-kUnitX, 0.8f, kUnitZ});
    store.PuffAt({kUnitX, 0.8f, kUnitZ});

    // 1: a shelf of seeds and tools.
    ShelfUnit(store.Step("Seed Shelf"), store, {0, 0, kUnitZ}, kUnitWidth, 3, kTimber, 1.0f,
              Color::FromHex("#EEDFC8"));
    store.PuffAt({0, 0.8f, kUnitZ});

    // 2: baskets hanging over the floor.
    Transform& baskets = store.Step("Hanging Baskets");
    HangingBasket(baskets, {-kLampX, kLampY, kLampZ}, kFlowers[0]);
    HangingBasket(baskets, {kLampX, kLampY, kLampZ}, kFlowers[2]);
    store.PuffAt({-kLampX, kLampY, kLampZ});
    store.PuffAt({kLampX, kLampY, kLampZ});

    // 3: a string of warm bulbs along the wall.
    Transform& bulbs = store.Step("String Lights");
    for (int i = 0; i < 15; ++i) {
        const float x = -1.9f + 3.8f * static_cast<float>(i) / 14.0f;
        // The cosine runs through one full wave along the string. At x = 0 the sag is 0.1 and the
        // bulb hangs at 1.72; at x = -1.9 or 1.9 it is about -0.1, which raises the bulb to 1.92.
        // The flags reuse the value, and their 0.13 shift is about half the 0.27 bulb spacing.
        const float sag = 0.1f * std::cos((x / 1.9f) * 1.57f * 2.0f);
        Part("Bulb", bulbs, Mesh::Sphere(5, 8),
             Material::Colored(Color::FromHex("#FFE9A8"), engine::Shading::Unlit), {x, 1.82f - sag, 3.9f},
             {0.1f, 0.13f, 0.1f});
        // Bunting between the bulbs.
        Part("Flag", bulbs, Mesh::Box(), kFlowers[i % 5], {x + 0.13f, 1.72f - sag, 3.92f},
             {0.14f, 0.14f, 0.01f}, {0, 0, 45});
    }
    Part("Wire", bulbs, Mesh::Box(), Color::FromHex("#4A4F57"), {0, 1.8f, 3.92f}, {3.9f, 0.01f, 0.01f});
    store.PuffAt({-1.2f, 1.8f, 3.8f});
    store.PuffAt({1.2f, 1.8f, 3.8f});

    // 4: the market's name.
    Sign(store.Step("Sign"), {0, kSignY - 0.02f, 3.95f}, "GARDEN MARKET", kGreen, Color::White(), 2.5f);
    store.PuffAt({0, kSignY, 3.8f});

    // 5: terracotta tiles.
    Floor("Terracotta Floor", store.Step("Terracotta Floor"),
          CheckerTexture("store3 tiles", Color::FromHex("#E39A73"), Color::FromHex("#D9885F"), 10,
                         Color::FromHex("#F2E3CF")));
    // Must be given the object from the start of the function, not the new tiles, which is why
    // that reference stays in scope.
    store.Replaces(floor);
    store.PuffAt({-0.6f, 0.1f, 1.6f});
    store.PuffAt({0.8f, 0.1f, 2.6f});

    // 6: a table of seedlings.
    Transform& table = store.Step("Plant Table");
    Table(table, kFloorLeft, {0.95f, 0.7f, 0.55f}, kTimber, scene_parts::Darker(kTimber, 0.25f));
    // i % 4 picks the column and the integer division i / 4 the row: i = 5 lands in column 1, row
    // 1, at x = -0.11 and z = 0.12 from the table's centre.
    for (int i = 0; i < 8; ++i)
        Pot(table, kFloorLeft + Vector3{-0.33f + 0.22f * (i % 4), 0.7f, -0.12f + 0.24f * (i / 4)}, 1.1f,
            kFlowers[(i + 1) % 5]);
    store.PuffAt(kFloorLeft + Vector3{0, 0.8f, 0});

    // 7: greenhouse glass instead of the plain wall.
    Transform& glass = store.Step("Greenhouse Glass");
    BackWall("Glass Wall", glass, Color::White(), kGreen,
             PatternTexture("store3 glass", 128,
                            [frame = Color::FromHex("#F4F7F2"), sky = Color::FromHex("#7CC8EE"),
                             leaves = Color::FromHex("#CDEFD2")](float u, float v) {
                                // Splits the wall into 12 by 5 panes. The fraction left after
                                // std::floor is the place within a pane, and its first 12 or 10
                                // percent is frame: u = 0.505 gives 6.06, so 0.06 and a frame
                                // colour. The std:: is needed because plain floor names the scene
                                // object here.
                                const float fu = u * 12, fv = v * 5;
                                if (fu - std::floor(fu) < 0.12f || fv - std::floor(fv) < 0.1f)
                                    return frame;
                                // Sky through the panes, greener toward the bottom.
                                return Color::Lerp(sky, leaves, v);
                            }));
    store.Replaces(wall);
    store.PuffAt({-1.7f, 1.2f, 3.8f});
    store.PuffAt({1.7f, 1.2f, 3.8f});

    // 8: a wheelbarrow of flowers.
    Transform& barrow = store.Step("Wheelbarrow");
    const Vector3 b = kFloorRight;
    Part("Tray", barrow, Mesh::Box(), Color::FromHex("#3C8DBC"), b + Vector3{0, 0.42f, 0},
         {0.7f, 0.25f, 0.45f}, {0, 0, -8});
    // The quarter turn about x lays the cylinder's axis along z so that the wheel stands on its
    // rim. Its centre is at 0.15, half the 0.3 diameter, which brings the rim down to the floor.
    Part("Wheel", barrow, Mesh::Cylinder(16), Color::FromHex("#2B3440"), b + Vector3{0.38f, 0.15f, 0},
         {0.3f, 0.06f, 0.3f}, {90, 0, 0});
    for (float z : {-0.18f, 0.18f})
        Part("Handle", barrow, Mesh::Box(), kTimber, b + Vector3{-0.5f, 0.45f, z}, {0.5f, 0.04f, 0.04f},
             {0, 0, 12});
    for (int i = 0; i < 6; ++i)
        Part("Flowers", barrow, Mesh::Sphere(5, 8), kFlowers[i % 5],
             b + Vector3{-0.22f + 0.15f * (i % 3), 0.62f, -0.1f + 0.2f * (i / 3)}, {0.16f, 0.13f, 0.16f});
    store.PuffAt(b + Vector3{0, 0.6f, 0});

    // 9: a flowering tree in a round planter.
    Transform& tree = store.Step("Blossom Tree");
    Part("Planter", tree, Mesh::Cylinder(20), Color::FromHex("#C9B79C"), kCentre + Vector3{0, 0.2f, 0},
         {0.8f, 0.4f, 0.8f});
    Part("Soil", tree, Mesh::Cylinder(20), Color::FromHex("#6B4A2F"), kCentre + Vector3{0, 0.41f, 0},
         {0.72f, 0.02f, 0.72f});
    // The trunk reaches from 0.4, the top of the planter, to 1.3, where the lowest crowns are
    // centred, so both of its ends are covered.
    Part("Trunk", tree, Mesh::Cylinder(10), Color::FromHex("#7A5230"), kCentre + Vector3{0, 0.85f, 0},
         {0.1f, 0.9f, 0.1f});
    const Vector3 crowns[] = {{0, 1.45f, 0}, {-0.25f, 1.3f, 0.05f}, {0.25f, 1.32f, -0.05f}, {0, 1.3f, 0.22f}};
    int i = 0;
    // The counter exists only to alternate the two pinks, as the range loop has no index. The
    // post-increment makes the first crown take the darker #FF9EBB.
    for (const Vector3& c : crowns)
        Part("Blossom", tree, Mesh::Sphere(6, 10),
             i++ % 2 ? Color::FromHex("#FFC2D6") : Color::FromHex("#FF9EBB"), kCentre + c,
             {0.45f, 0.38f, 0.45f});
    store.PuffAt(kCentre + Vector3{0, 1.2f, 0});
}
