// Store 4, the fashion boutique: racks of clothes, mannequins and mirrors in pink and gold.
#include "game/scenes/stores/StoreKit.h"

namespace {

// Builds the fashion boutique from primitive meshes in pink, white and gold. BuildStore4 lays a
// plain shell under the store's root, then fills ten named steps in order, each under the
// Transform that Step returns. Garments dresses both the wall rails and the free-standing rack,
// and Mirror makes the tall and the small mirrors alike. The first floor, the back wall and the
// two rail panels are remembered from when they are built until a later step passes them to
// Replaces.
const Color kPink = Color::FromHex("#F48FB1");
const Color kBlush = Color::FromHex("#E89AB4");
const Color kGold = Color::FromHex("#D4AF37");
// Indexed with a handwritten % 6 throughout, which has to follow any change in the number of
// colours.
const Color kClothes[] = {Color::FromHex("#F06292"), Color::FromHex("#FFFFFF"), Color::FromHex("#26324A"),
                          Color::FromHex("#FFD166"), Color::FromHex("#9C6ADE"), Color::FromHex("#4DD0E1")};

// A rail of garments hanging from `y`, `width` long, facing the player.
void Garments(Transform& parent, Vector3 rail, float width, int seed) {
    // The cylinder's length is its y scale, so the quarter turn about z is what lays the rail
    // along x.
    Part("Rail", parent, Mesh::Cylinder(10), kGold, rail, {0.03f, width, 0.03f}, {0, 0, 90});
    // Truncation keeps the row within the rail: a width of 0.9 gives 6.92, so six garments, the
    // last centred 0.27 right of the middle. A width below 0.13 leaves a bare rail.
    const int count = static_cast<int>(width / 0.13f);
    for (int i = 0; i < count; ++i) {
        const float x = rail.x - width / 2 + 0.07f + 0.13f * static_cast<float>(i);
        const Color c = kClothes[(i + seed) % 6];
        // Lengths cycle through 0.55, 0.67 and 0.79. As three divides the six colours evenly, a
        // given colour comes out at the same length wherever it hangs.
        const float length = 0.55f + 0.12f * static_cast<float>((i + seed) % 3);
        // Taking off half the length lines up the tops 0.04 below the rail, whatever the length.
        // The longest garment ends 0.83 below the rail, so a lower rail needs that much room.
        Part("Garment", parent, Mesh::RoundedSlab({0.1f, length, 0.34f}, 0.03f), c,
             {x, rail.y - 0.04f - length / 2, rail.z}, {1, 1, 1});
    }
}

// A standing rack on two gold uprights.
void ClothesRack(Transform& parent, Vector3 position, float width, int seed) {
    for (float dx : {-width / 2, width / 2})
        Block("Upright", parent, kGold, position + Vector3{dx, 0, 0}, {0.03f, 1.3f, 0.03f});
    Block("Foot", parent, kGold, position, {width + 0.1f, 0.03f, 0.4f});
    // The rail sits at 1.28, just under the tops of the 1.3 high uprights, and shares the rack's
    // width so that it ends at them.
    Garments(parent, position + Vector3{0, 1.28f, 0}, width, seed);
}

// A dress form on a stand, in `dress`.
void Mannequin(Transform& parent, Vector3 position, Color dress) {
    // Position is the foot of the stand. The rod rises to 0.7 and the skirt begins at 0.57, so the
    // overlap hides where they join.
    Part("Stand", parent, Mesh::Cylinder(12), kGold, position + Vector3{0, 0.35f, 0}, {0.04f, 0.7f, 0.04f});
    Part("Base", parent, Mesh::Cylinder(16), kGold, position + Vector3{0, 0.02f, 0}, {0.36f, 0.04f, 0.36f});
    Part("Skirt", parent, Mesh::Cylinder(16), dress, position + Vector3{0, 0.82f, 0}, {0.42f, 0.5f, 0.36f});
    Part("Body", parent, Mesh::Capsule(12, 3), dress, position + Vector3{0, 1.22f, 0}, {0.3f, 0.2f, 0.22f});
    Part("Neck", parent, Mesh::Cylinder(10), Color::FromHex("#F3E6DA"), position + Vector3{0, 1.47f, 0},
         {0.07f, 0.1f, 0.07f});
    Part("Head", parent, Mesh::Sphere(6, 10), Color::FromHex("#F3E6DA"), position + Vector3{0, 1.6f, 0},
         {0.17f, 0.2f, 0.17f});
}

// A tall mirror in a gold frame on the wall.
void Mirror(Transform& parent, Vector3 centre, float width, float height) {
    // The slab is modelled lying flat, with the mirror's height along z, and the -90 degree turn
    // about x stands it up against the wall. The glass needs the same turn.
    Part("Frame", parent, Mesh::RoundedSlab({width, 0.04f, height}, 0.06f), kGold, centre, {1, 1, 1},
         {-90, 0, 0}, -6);
    // The glass is 0.1 smaller each way, leaving a 0.05 gold border, so both sizes must stay above
    // 0.1. From frame to glass to gleam, each layer moves nearer the player and takes a sorting
    // order one higher.
    Part("Glass", parent, Mesh::RoundedSlab({width - 0.1f, 0.04f, height - 0.1f}, 0.05f),
         Material::Colored(Color::FromHex("#DDEAF2"), engine::Shading::Unlit), centre + Vector3{0, 0, -0.01f},
         {1, 1, 1}, {-90, 0, 0}, -5);
    Part("Gleam", parent, Mesh::Box(), Color::White(),
         centre + Vector3{-width * 0.18f, height * 0.1f, -0.035f}, {0.05f, height * 0.5f, 0.005f}, {0, 0, 20},
         -4);
}

} // namespace

void BuildStore4(StoreBuilder& store) {
    Transform& root = store.Root();
    engine::SceneObject& floor =
        Floor("Floor", root,
              CheckerTexture("store4 floor", Color::White(), Color::FromHex("#F0B8CA"), 8,
                             Color::FromHex("#E0A0B6")));
    engine::SceneObject& wall = BackWall("Back Wall", root, kBlush, kGold);
    SideWalls(root, Color::FromHex("#FDEEF3"));

    // 0: two wall rails of clothes.
    Transform& rails = store.Step("Wall Rails");
    // Pointers, because a vector cannot hold references. They point at the scene objects
    // themselves, which must stay alive and in place until step 7 reads them.
    std::vector<engine::SceneObject*> panels;
    for (int side = 0; side < 2; ++side) {
        const float x = side ? kUnitX : -kUnitX;
        panels.push_back(
            &Block("Back Panel", rails, Color::White(), {x, 0.1f, 3.96f}, {kUnitWidth, 1.3f, 0.04f}, -3));
        // Seeds 0 and 3 start the two rails three colours apart, while the pattern of lengths
        // stays the same, since 3 % 3 is 0.
        Garments(rails, {x, 1.25f, 3.8f}, kUnitWidth - 0.1f, side * 3);
    }
    store.PuffAt({-kUnitX, 0.9f, 3.8f});
    store.PuffAt({kUnitX, 0.9f, 3.8f});

    // 1: a shelf of shoes and bags.
    Transform& shoes = store.Step("Shoe Wall");
    ShelfUnit(shoes, store, {0, 0, kUnitZ}, kUnitWidth, 3, Color::White(), 0.0f, kBlush);
    // Stocks the three boards requested from ShelfUnit. The count and the heights 0.135, 0.555 and
    // 0.975 are written out here, so they must be kept in step with the unit's own boards.
    for (int board = 0; board < 3; ++board)
        for (int i = 0; i < 4; ++i) {
            // Counts on from board to board, so the middle one starts at index 4 and runs 4, 5, 0,
            // 1 rather than repeating the colours below it.
            const Color c = kClothes[(board * 4 + i) % 6];
            const Vector3 p{-0.36f + 0.24f * i, 0.135f + 0.42f * board, kUnitZ};
            if (board == 1)
                Part("Bag", shoes, Mesh::RoundedSlab({0.18f, 0.16f, 0.08f}, 0.03f), c,
                     p + Vector3{0, 0.08f, 0}, {1, 1, 1});
            else
                Part("Shoe", shoes, Mesh::Capsule(10, 2), c, p + Vector3{0, 0.04f, 0}, {0.08f, 0.08f, 0.18f},
                     {90, 0, 0});
        }
    store.PuffAt({0, 0.8f, kUnitZ});

    // 2: slim plants in gold pots.
    Transform& plants = store.Step("Plants");
    Plant(plants, kBackLeft, 1.6f, kGold, Color::FromHex("#3E9A5A"));
    Plant(plants, kBackRight, 1.6f, kGold, Color::FromHex("#3E9A5A"));
    store.PuffAt(kBackLeft + Vector3{0, 0.7f, 0});
    store.PuffAt(kBackRight + Vector3{0, 0.7f, 0});

    // 3: gold pendant lights.
    Transform& lamps = store.Step("Gold Lights");
    for (float x : {-kLampX, kLampX})
        Lamp(lamps, {x, kLampY, kLampZ}, kGold);
    store.PuffAt({-kLampX, kLampY, kLampZ});
    store.PuffAt({kLampX, kLampY, kLampZ});

    // 4: the boutique's name.
    Transform& sign = store.Step("Sign");
    // At 2.2 by 0.38 behind a 2.1 by 0.3 sign, the frame shows as a gold edge, 0.05 wide at the
    // sides and 0.04 above and below.
    Part("Sign Frame", sign, Mesh::RoundedSlab({2.2f, 0.04f, 0.38f}, 0.1f), kGold, {0, kSignY, 3.97f},
         {1, 1, 1}, {-90, 0, 0});
    Sign(sign, {0, kSignY, 3.94f}, "BOUTIQUE", kPink, Color::White(), 2.1f, 0.3f);
    store.PuffAt({0, kSignY, 3.8f});

    // 5: a pale marble floor in diamonds.
    Floor("Diamond Floor", store.Step("Diamond Floor"),
          PatternTexture("store4 diamonds", 128,
                         [gold = kGold, light = Color::FromHex("#FFF5F7"),
                          rose = Color::FromHex("#F6D5DE")](float u, float v) {
                             // Adding and subtracting the scaled coordinates turns the grid by 45
                             // degrees, which makes diamonds out of squares.
                             const float a = u * 8 + v * 8, b = u * 8 - v * 8;
                             // b goes negative where v exceeds u, so std::floor matters: b = -0.8
                             // gives -1 and a fraction of 0.2. A plain cast would round to 0 and
                             // leave -0.8, which would pass the gold line test.
                             const float ea = a - std::floor(a), eb = b - std::floor(b);
                             if (ea < 0.06f || eb < 0.06f)
                                 return gold;
                             // Neighbouring diamonds differ in the parity of the two cell numbers.
                             // With u = 0.3 and v = 0.4, a = 5.6 and b = -0.8 give 5 - 1 = 4,
                             // which is even, so rose.
                             return ((static_cast<int>(std::floor(a)) + static_cast<int>(std::floor(b))) & 1)
                                        ? light
                                        : rose;
                         }));
    store.Replaces(floor);
    store.PuffAt({-0.6f, 0.1f, 1.6f});
    store.PuffAt({0.8f, 0.1f, 2.6f});

    // 6: a rack of dresses on the floor.
    ClothesRack(store.Step("Clothes Rack"), kFloorLeft, 0.9f, 1);
    store.PuffAt(kFloorLeft + Vector3{0, 0.9f, 0});

    // 7: striped paper and tall mirrors.
    Transform& mirrors = store.Step("Mirror Wall");
    BackWall("Papered Wall", mirrors, Color::White(), kGold,
             StripeTexture("store4 paper", Color::FromHex("#FFF1F5"), Color::FromHex("#F2A7BF"), 30));
    store.Replaces(wall);
    // The paper runs behind the rails too.
    for (engine::SceneObject* panel : panels)
        store.Replaces(*panel);
    Mirror(mirrors, {-1.85f, 1.0f, 3.96f}, 0.36f, 1.5f);
    Mirror(mirrors, {1.85f, 1.0f, 3.96f}, 0.36f, 1.5f);
    // Round mirrors over the rails.
    for (float x : {-kUnitX, kUnitX})
        Mirror(mirrors, {x, kSignY, 3.96f}, 0.34f, 0.34f);
    store.PuffAt({-1.7f, 1.2f, 3.8f});
    store.PuffAt({1.7f, 1.2f, 3.8f});

    // 8: two mannequins on a podium.
    Transform& models = store.Step("Mannequins");
    // The podium's top is at 0.16, the same height at which the mannequins are placed below;
    // change the two together.
    Part("Podium", models, Mesh::Cylinder(20), Color::White(), kFloorRight + Vector3{0, 0.08f, 0},
         {0.95f, 0.16f, 0.6f});
    Part("Podium Rim", models, Mesh::Cylinder(20), kGold, kFloorRight + Vector3{0, 0.165f, 0},
         {0.97f, 0.02f, 0.62f});
    // The figures stand 0.44 apart and the skirts are 0.42 wide, so bringing them closer would
    // make the dresses cut into each other.
    Mannequin(models, kFloorRight + Vector3{-0.22f, 0.16f, 0}, kPink);
    Mannequin(models, kFloorRight + Vector3{0.22f, 0.16f, 0.05f}, Color::FromHex("#26324A"));
    store.PuffAt(kFloorRight + Vector3{0, 1.0f, 0});

    // 9: a round table of handbags under a flower arrangement.
    Transform& table = store.Step("Handbag Table");
    Rug(table, kCentre + Vector3{0, 0, 0.05f}, {1.2f, 0, 1.0f}, kPink);
    Part("Top", table, Mesh::Cylinder(24), Color::White(), kCentre + Vector3{0, 0.7f, 0},
         {0.8f, 0.05f, 0.8f});
    Part("Rim", table, Mesh::Cylinder(24), kGold, kCentre + Vector3{0, 0.67f, 0}, {0.82f, 0.03f, 0.82f});
    Part("Pedestal", table, Mesh::Cylinder(12), kGold, kCentre + Vector3{0, 0.34f, 0}, {0.12f, 0.66f, 0.12f});
    // Doubling the index picks colours 0, 2 and 4. The bags stand at z = -0.12, in front of the
    // vase at 0.15.
    for (int i = 0; i < 3; ++i)
        Part("Handbag", table, Mesh::RoundedSlab({0.2f, 0.16f, 0.09f}, 0.04f), kClothes[(i * 2) % 6],
             kCentre + Vector3{-0.24f + 0.24f * i, 0.81f, -0.12f}, {1, 1, 1});
    Part("Vase", table, Mesh::Cylinder(12), kGold, kCentre + Vector3{0, 0.85f, 0.15f}, {0.12f, 0.26f, 0.12f});
    // Odd roses are pink and 0.03 higher than the white ones, which keeps the bunch from forming a
    // flat line.
    for (int i = 0; i < 5; ++i)
        Part("Rose", table, Mesh::Sphere(5, 8), i % 2 ? kPink : Color::White(),
             kCentre + Vector3{-0.1f + 0.05f * i, 1.04f + 0.03f * (i % 2), 0.15f}, {0.09f, 0.08f, 0.09f});
    store.PuffAt(kCentre + Vector3{0, 0.9f, 0});
}
