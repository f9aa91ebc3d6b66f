// Store 6, the department store: marble and columns, chandeliers and a staircase to the floor above.
#include "game/scenes/stores/StoreKit.h"

namespace {

// Builds one store interior through a StoreBuilder: a plain shell first, then ten steps, numbered
// 0 to 9 below, each opening a hidden group and filling it. Replaces and PuffAt act on the step
// opened last, so their place among the Step calls decides which level they belong to. The carpet,
// the first back wall and the right case are kept as references because later steps hide them.
// Goods come from the builder's running catalogue position, so the order in which cases are built
// decides what stands in them.
const Color kIvory = Color::FromHex("#F4EFE6");
const Color kGold = Color::FromHex("#C9A227");
const Color kGreen = Color::FromHex("#1F5E4B");
const Color kWalnut = Color::FromHex("#6E4B32");
const Color kCrystal = Color::FromHex("#FFF8E1");

// A glass-fronted cabinet on a walnut base with goods on two glass shelves.
void DisplayCase(Transform& parent, StoreBuilder& store, Vector3 position) {
    // Block heights count from the bottom, so pieces stack by adding: the base ends at 0.4, where
    // the back and posts start, and these end at 1.35, where the top lies.
    Block("Base", parent, kWalnut, position, {kUnitWidth, 0.4f, 0.45f});
    Block("Plinth Trim", parent, kGold, position + Vector3{0, 0.38f, -0.23f}, {kUnitWidth, 0.03f, 0.01f});
    Block("Back", parent, kIvory, position + Vector3{0, 0.4f, 0.2f}, {kUnitWidth, 0.95f, 0.03f}, -2);
    for (float y : {0.72f, 1.05f})
        Block("Glass Shelf", parent, Color::FromHex("#DDEEF2").WithAlpha(0.7f), position + Vector3{0, y, 0},
              {kUnitWidth - 0.06f, 0.015f, 0.4f});
    // Three rows from two shelves, since the lowest row stands on the base. Goods are at most 0.24
    // tall, so the middle row ends at 0.735 + 0.24 = 0.975, clear of the shelf at 1.05.
    for (float y : {0.4f, 0.72f, 1.05f})
        GoodsRow(parent, store, position + Vector3{0, y + 0.015f, 0}, kUnitWidth - 0.15f, 0.24f);
    Block("Top", parent, kWalnut, position + Vector3{0, 1.35f, 0}, {kUnitWidth + 0.04f, 0.05f, 0.47f});
    Block("Gold Edge", parent, kGold, position + Vector3{0, 1.33f, -0.24f},
          {kUnitWidth + 0.04f, 0.02f, 0.01f});
    for (float dx : {-kUnitWidth / 2, kUnitWidth / 2})
        Block("Post", parent, kGold, position + Vector3{dx, 0.4f, -0.21f}, {0.025f, 0.95f, 0.025f});
}

// A ring of gold with glowing crystal drops.
void Chandelier(Transform& parent, Vector3 centre) {
    Part("Chain", parent, Mesh::Box(), kGold, centre + Vector3{0, 0.55f, 0}, {0.015f, 0.9f, 0.015f});
    Part("Ring", parent, Mesh::Cylinder(24), kGold, centre, {0.6f, 0.04f, 0.6f});
    Part("Bowl", parent, Mesh::Sphere(6, 12), kGold, centre + Vector3{0, -0.06f, 0}, {0.16f, 0.12f, 0.16f});
    for (int i = 0; i < 8; ++i) {
        // In radians, about an eighth of a turn, so eight candles close the circle; i = 2 gives
        // 1.57, a quarter turn. The radius of 0.28 keeps them on the ring, whose own radius is
        // 0.3.
        const float a = static_cast<float>(i) * 0.785f;
        const Vector3 at = centre + Vector3{0.28f * std::cos(a), 0, 0.28f * std::sin(a)};
        Part("Candle", parent, Mesh::Cylinder(8), Color::White(), at + Vector3{0, 0.06f, 0},
             {0.03f, 0.1f, 0.03f});
        // Unlit, so the flame keeps its full colour whatever the scene's lighting; no light source
        // is added here.
        Part("Flame", parent, Mesh::Sphere(4, 6), Material::Colored(kCrystal, engine::Shading::Unlit),
             at + Vector3{0, 0.13f, 0}, {0.05f, 0.07f, 0.05f});
        Part("Drop", parent, Mesh::Sphere(4, 6),
             Material::Colored(Color::FromHex("#E0F4FF"), engine::Shading::Unlit), at + Vector3{0, -0.1f, 0},
             {0.04f, 0.07f, 0.04f});
    }
}

} // namespace

void BuildStore6(StoreBuilder& store) {
    Transform& root = store.Root();
    engine::SceneObject& floor =
        Floor("Carpet", root,
              CheckerTexture("store6 carpet", Color::FromHex("#8E3B46"), Color::FromHex("#84343F"), 8,
                             Color::FromHex("#C9A227")));
    engine::SceneObject& wall = BackWall("Back Wall", root, Color::FromHex("#2F5D50"), kWalnut);
    SideWalls(root, Color::FromHex("#F7F3EC"));

    // 0: two glass display cases.
    Transform& cases = store.Step("Display Cases");
    DisplayCase(cases, store, {-kUnitX, 0, kUnitZ});
    // The right case gets a group of its own inside the step, so that the staircase can hide it
    // later while the left case stays.
    engine::SceneObject& rightCase = scene_parts::Group("Right Case", &cases);
    DisplayCase(rightCase.GetTransform(), store, {kUnitX, 0, kUnitZ});
    store.PuffAt({-kUnitX, 0.8f, kUnitZ});
    store.PuffAt({kUnitX, 0.8f, kUnitZ});

    // 1: the perfume counter between them.
    DisplayCase(store.Step("Perfume Case"), store, {0, 0, kUnitZ});
    store.PuffAt({0, 0.8f, kUnitZ});

    // 2: palms in stone urns.
    Transform& palms = store.Step("Palms");
    for (const Vector3& at : {kBackLeft, kBackRight}) {
        Part("Urn", palms, Mesh::Sphere(8, 12), Color::FromHex("#E8E2D6"), at + Vector3{0, 0.25f, 0},
             {0.45f, 0.5f, 0.45f});
        // Part takes the centre: the trunk spans 0.45 to 1.15 and so starts just inside the urn,
        // which ends at 0.5.
        Part("Trunk", palms, Mesh::Cylinder(8), Color::FromHex("#8B6B4A"), at + Vector3{0, 0.8f, 0},
             {0.07f, 0.7f, 0.07f});
        for (int i = 0; i < 6; ++i) {
            // Degrees here, as rotations take them, unlike the radians in Chandelier.
            const float a = static_cast<float>(i) * 60.0f;
            Part("Frond", palms, Mesh::Capsule(8, 2), Color::FromHex("#3E9A5A"), at + Vector3{0, 1.2f, 0},
                 {0.12f, 0.34f, 0.05f}, {0, a, 60});
        }
        store.PuffAt(at + Vector3{0, 0.9f, 0});
    }

    // 3: chandeliers.
    Transform& lights = store.Step("Chandeliers");
    for (float x : {-kLampX, kLampX}) {
        Chandelier(lights, {x, kLampY, kLampZ});
        store.PuffAt({x, kLampY, kLampZ});
    }

    // 4: gold letters on green.
    Transform& sign = store.Step("Sign");
    // The slab is modelled lying flat, and the turn of -90 about x stands it upright. It is 0.08
    // larger than the sign both ways, which leaves a gold edge of 0.04 all round; the sign's
    // smaller z puts it in front.
    Part("Sign Frame", sign, Mesh::RoundedSlab({2.9f, 0.04f, 0.38f}, 0.04f), kGold, {0, kSignY, 3.97f},
         {1, 1, 1}, {-90, 0, 0});
    Sign(sign, {0, kSignY, 3.94f}, "DEPARTMENT STORE", kGreen, Color::FromHex("#F2D675"), 2.82f, 0.3f, 0.19f);
    store.PuffAt({0, kSignY, 3.8f});

    // 5: a marble floor instead of the carpet.
    Floor("Marble Floor", store.Step("Marble Floor"),
          MarbleTexture("store6 marble", Color::FromHex("#F5F3EF"), Color::FromHex("#A9A39A"), 6));
    // Floor places each slab at the same spot, so the carpet must go or the two surfaces would
    // coincide. The call has to follow Step, which ran as an argument above.
    store.Replaces(floor);
    store.PuffAt({-0.6f, 0.1f, 1.6f});
    store.PuffAt({0.8f, 0.1f, 2.6f});

    // 6: a round island of handbags and scarves.
    Transform& island = store.Step("Island");
    Part("Island", island, Mesh::Cylinder(24), kWalnut, kFloorLeft + Vector3{0, 0.36f, 0},
         {0.95f, 0.72f, 0.7f});
    // The top spans 0.71 to 0.75, overlapping the island's body by 0.01, and the goods stand at
    // exactly 0.75.
    Part("Island Top", island, Mesh::Cylinder(24), Color::FromHex("#F5F3EF"),
         kFloorLeft + Vector3{0, 0.73f, 0}, {0.99f, 0.04f, 0.74f});
    GoodsRow(island, store, kFloorLeft + Vector3{0, 0.75f, 0}, 0.7f, 0.22f);
    store.PuffAt(kFloorLeft + Vector3{0, 0.8f, 0});

    // 7: marble walls between columns.
    Transform& walls = store.Step("Marble Wall");
    BackWall("Marble Wall", walls, Color::White(), kGold,
             MarbleTexture("store6 wall", Color::FromHex("#EFEBE3"), Color::FromHex("#B7AE9F"), 4));
    // This hides the old wall together with its skirting, because BackWall returns the group that
    // holds both.
    store.Replaces(wall);
    // The inner columns stand in the gaps between the wall units, which run from 0.525 to 0.775 on
    // either side of the centre.
    for (float x : {-1.85f, -0.64f, 0.64f, 1.85f})
        Column(walls, {x, 0, 3.88f}, 2.2f, 0.09f, Color::FromHex("#FAF7F2"), kGold);
    store.PuffAt({-1.2f, 1.2f, 3.8f});
    store.PuffAt({1.2f, 1.2f, 3.8f});

    // 8: a staircase up to the floor above, where the right case stood.
    Transform& stairs = store.Step("Staircase");
    store.Replaces(rightCase);
    constexpr int kSteps = 8;
    for (int i = 0; i < kSteps; ++i) {
        // Each step is a solid block from the floor up to its own height: 0.19 for the first, 1.52
        // for the eighth.
        const float x = 0.72f + 0.16f * i, rise = 0.19f * (i + 1);
        Block("Step", stairs, kWalnut, {x, 0, 3.72f}, {0.16f, rise, 0.52f});
        Block("Tread", stairs, Color::FromHex("#B3262E"), {x, rise, 3.7f}, {0.16f, 0.015f, 0.4f});
    }
    for (int i = 0; i < kSteps; i += 2)
        Block("Baluster", stairs, kGold, {0.72f + 0.16f * i, 0.19f * (i + 1), 3.47f}, {0.02f, 0.55f, 0.02f});
    // Fitted by hand to the steps: 1.28 is the middle of their x range, 0.72 to 1.84, and 49.9
    // degrees is the slope of 0.19 up per 0.16 along. Changing kSteps or either step size means
    // working out the rail and the landing height again.
    Part("Handrail", stairs, Mesh::Box(), kGold, {1.28f, 1.42f, 3.47f}, {1.42f, 0.04f, 0.04f}, {0, 0, 49.9f});
    Block("Landing", stairs, kWalnut, {1.85f, 0, 3.72f}, {0.3f, 1.52f, 0.52f});
    store.PuffAt({1.0f, 0.6f, 3.6f});
    store.PuffAt({1.6f, 1.3f, 3.6f});

    // 9: a marble fountain.
    Transform& fountain = store.Step("Fountain");
    Part("Basin", fountain, Mesh::Cylinder(28), Color::FromHex("#EDE8DF"), kCentre + Vector3{0, 0.18f, 0},
         {1.1f, 0.36f, 1.0f});
    // The basin is a solid cylinder ending at 0.36, so the water is a thin disc resting on it,
    // from 0.36 to 0.37, and narrower so that a stone edge shows.
    Part("Water", fountain, Mesh::Cylinder(28),
         Material::Colored(Color::FromHex("#8FD3F4"), engine::Shading::Unlit),
         kCentre + Vector3{0, 0.365f, 0}, {0.98f, 0.01f, 0.88f});
    Part("Column", fountain, Mesh::Cylinder(12), Color::FromHex("#EDE8DF"), kCentre + Vector3{0, 0.6f, 0},
         {0.14f, 0.5f, 0.14f});
    Part("Bowl", fountain, Mesh::Cylinder(20), Color::FromHex("#EDE8DF"), kCentre + Vector3{0, 0.88f, 0},
         {0.5f, 0.1f, 0.5f});
    Part("Rim", fountain, Mesh::Cylinder(20), kGold, kCentre + Vector3{0, 0.935f, 0}, {0.52f, 0.015f, 0.52f});
    Part("Jet", fountain, Mesh::Capsule(8, 2),
         Material::Colored(Color::FromHex("#CDEFFF"), engine::Shading::Unlit), kCentre + Vector3{0, 1.1f, 0},
         {0.06f, 0.18f, 0.06f});
    store.PuffAt(kCentre + Vector3{0, 0.9f, 0});
}
