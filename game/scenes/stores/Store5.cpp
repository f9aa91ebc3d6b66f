// Store 5, the electronics store: neon on dark blue, a wall of screens and glowing tables.
#include "game/scenes/stores/StoreKit.h"

namespace {

// Builds the electronics store: dark boxes and cylinders with unlit, brightly coloured parts that
// stand in for neon and displays. BuildStore5 sets up a plain shell under the store's root and
// then ten named steps in order, with two of them swapping in a lit floor and a panelled wall
// through Replaces. Screen is the shared building block, used for phones, tablets, the wall
// displays and the showpiece. GadgetUnit and GlowTable each take a flag that chooses between two
// kinds of goods.
const Color kNight = Color::FromHex("#1B2540");
const Color kPanel = Color::FromHex("#26345A");
const Color kCyan = Color::FromHex("#3DF5FF");
const Color kMagenta = Color::FromHex("#FF4FD8");
const Color kDevice = Color::FromHex("#2B2F3A");
const Color kScreens[] = {Color::FromHex("#4CC9F0"), Color::FromHex("#F72585"), Color::FromHex("#7CFF6B"),
                          Color::FromHex("#FFD166"), Color::FromHex("#B983FF")};

// Unlit shading shows the colour at full strength whatever the scene's lighting, which makes a
// part look bright among shaded ones. No light source is added, so nothing nearby is lit by it.
Material Glow(Color c) {
    return Material::Colored(c, engine::Shading::Unlit);
}

// A screen in a thin black bezel facing the player, centred at `centre`.
void Screen(Transform& parent, Vector3 centre, float width, float height, Color picture,
            int sortingOrder = 0) {
    // Uses three sorting orders in a row, from sortingOrder to sortingOrder + 2, so anything laid
    // over a screen needs at least sortingOrder + 3.
    Part("Bezel", parent, Mesh::Box(), kDevice, centre, {width, height, 0.04f}, {}, sortingOrder);
    // The bezel's front face is at -0.02, so the picture at -0.022 stands just proud of it. The
    // border is a fixed 0.05 in total, which turns a 0.1 by 0.2 phone into a 0.05 by 0.15 picture;
    // neither size may drop to 0.05.
    Part("Picture", parent, Mesh::Box(), Glow(picture), centre + Vector3{0, 0, -0.022f},
         {width - 0.05f, height - 0.05f, 0.005f}, {}, sortingOrder + 1);
    // Offset and size are fractions of the screen, so the highlight keeps its place in the upper
    // left on a phone and on the big showpiece alike.
    Part("Glare", parent, Mesh::Box(), Glow(scene_parts::Lighter(picture, 0.5f)),
         centre + Vector3{-width * 0.2f, height * 0.15f, -0.026f}, {width * 0.25f, height * 0.12f, 0.003f},
         {}, sortingOrder + 2);
}

// A wall unit of dark boards with gadgets whose screens glow.
void GadgetUnit(Transform& parent, Vector3 position, int seed, bool phones) {
    Block("Back", parent, kPanel, position + Vector3{0, 0, 0.18f}, {kUnitWidth, 1.35f, 0.04f}, -2);
    for (int board = 0; board < 3; ++board) {
        const float y = 0.1f + 0.42f * board;
        Block("Board", parent, kDevice, position + Vector3{0, y, 0}, {kUnitWidth, 0.03f, 0.4f});
        // At z = -0.2 the strip lies on the front edge of the 0.4 deep board. The colours run
        // cyan, magenta, cyan from the bottom up.
        Block("Edge Light", parent, Glow(board % 2 ? kMagenta : kCyan), position + Vector3{0, y, -0.2f},
              {kUnitWidth, 0.015f, 0.01f});
        const int across = phones ? 6 : 3;
        for (int i = 0; i < across; ++i) {
            // Leaves 0.1 free at both ends and divides the rest by the number of gaps. Both counts
            // in use are above one; a single gadget would divide by zero.
            const float step = (kUnitWidth - 0.2f) / static_cast<float>(across - 1);
            const Vector3 p = position + Vector3{-(kUnitWidth - 0.2f) / 2 + step * i, y + 0.03f, 0};
            // Adding the board number shifts the colours by one place per shelf, so the same
            // colour doesn't stack up in a column. The sixth phone repeats the first one's colour.
            const Color screen = kScreens[(i + board + seed) % 5];
            if (phones)
                Screen(parent, p + Vector3{0, 0.13f, 0.02f}, 0.1f, 0.2f, screen);
            else
                Screen(parent, p + Vector3{0, 0.14f, 0.02f}, 0.26f, 0.2f, screen);
        }
    }
    Block("Top", parent, kDevice, position + Vector3{0, 1.35f, 0}, {kUnitWidth + 0.06f, 0.04f, 0.44f});
}

// A table whose edge glows, with laptops or consoles on it.
void GlowTable(Transform& parent, Vector3 position, Color glow, bool laptops) {
    Block("Body", parent, kPanel, position, {0.95f, 0.72f, 0.55f});
    // The band fills 0.68 to 0.72, the last stretch below the top, and is 0.04 wider and deeper
    // than the body, so it shows as a rim 0.02 proud on every side.
    Block("Glow", parent, Glow(glow), position + Vector3{0, 0.68f, 0}, {0.99f, 0.04f, 0.59f});
    Block("Top", parent, Color::FromHex("#E8ECF5"), position + Vector3{0, 0.72f, 0}, {0.95f, 0.03f, 0.55f});
    for (int i = 0; i < 3; ++i) {
        // 0.75 is the table top's 0.72 plus its 0.03 thickness, the surface on which the goods
        // stand.
        const Vector3 p = position + Vector3{-0.3f + 0.3f * i, 0.75f, 0};
        if (laptops) {
            Block("Base", parent, Color::FromHex("#B8BCC6"), p, {0.24f, 0.015f, 0.17f});
            Part("Lid", parent, Mesh::Box(), Color::FromHex("#B8BCC6"), p + Vector3{0, 0.08f, 0.085f},
                 {0.24f, 0.16f, 0.01f}, {-15, 0, 0});
            // Shares the lid's height and -15 degree tilt so that the two stay parallel, and sits
            // 0.007 nearer the player with a higher sorting order. Tilt one and the other must
            // follow.
            Part("Screen", parent, Mesh::Box(), Glow(kScreens[i]), p + Vector3{0, 0.08f, 0.078f},
                 {0.21f, 0.13f, 0.004f}, {-15, 0, 0}, 1);
        } else {
            Block("Console", parent, Color::White(), p, {0.2f, 0.05f, 0.15f});
            // The index shift gives consoles colours 1 to 3, where laptops use 0 to 2. It stays
            // inside the five colours only while the loop has at most four items.
            Block("Light", parent, Glow(kScreens[i + 1]), p + Vector3{0, 0.05f, -0.076f},
                  {0.12f, 0.008f, 0.005f});
            Part("Pad", parent, Mesh::Capsule(10, 2), kDevice, p + Vector3{0, 0.03f, -0.14f},
                 {0.12f, 0.03f, 0.06f}, {0, 0, 90});
        }
    }
}

} // namespace

void BuildStore5(StoreBuilder& store) {
    Transform& root = store.Root();
    engine::SceneObject& floor =
        Floor("Floor", root,
              CheckerTexture("store5 floor", Color::FromHex("#3A4258"), Color::FromHex("#343B50"), 8,
                             Color::FromHex("#2A3042")));
    engine::SceneObject& wall = BackWall("Back Wall", root, kNight, Color::FromHex("#101729"));
    SideWalls(root, Color::FromHex("#222C4A"));

    // 0: two units of tablets and cameras.
    Transform& units = store.Step("Gadget Units");
    GadgetUnit(units, {-kUnitX, 0, kUnitZ}, 0, false);
    GadgetUnit(units, {kUnitX, 0, kUnitZ}, 2, false);
    store.PuffAt({-kUnitX, 0.8f, kUnitZ});
    store.PuffAt({kUnitX, 0.8f, kUnitZ});

    // 1: the phone wall in the middle.
    GadgetUnit(store.Step("Phone Wall"), {0, 0, kUnitZ}, 1, true);
    store.PuffAt({0, 0.8f, kUnitZ});

    // 2: plants in white pots, for a bit of life.
    Transform& plants = store.Step("Plants");
    Plant(plants, kBackLeft, 1.5f, Color::White(), Color::FromHex("#4CC27A"));
    Plant(plants, kBackRight, 1.5f, Color::White(), Color::FromHex("#4CC27A"));
    store.PuffAt(kBackLeft + Vector3{0, 0.6f, 0});
    store.PuffAt(kBackRight + Vector3{0, 0.6f, 0});

    // 3: neon rings hanging over the floor.
    Transform& rings = store.Step("Neon Rings");
    int ring = 0;
    for (float x : {-kLampX, kLampX}) {
        // The loop runs over positions, so a separate counter tells the sides apart: 0 makes the
        // left ring cyan, 1 the right one magenta.
        const Color c = ring++ ? kMagenta : kCyan;
        Part("Cable", rings, Mesh::Box(), kDevice, {x, kLampY + 0.6f, kLampZ}, {0.01f, 1.0f, 0.01f});
        Part("Ring", rings, Mesh::Cylinder(24), Glow(c), {x, kLampY - 0.1f, kLampZ}, {0.75f, 0.06f, 0.75f});
        // The ring is really a solid disc, and this smaller disc in the back wall's colour fakes
        // the opening, leaving a band 0.1 wide. It is 0.07 thick against 0.06, so it pokes out
        // above and below and covers the middle from both sides.
        Part("Hole", rings, Mesh::Cylinder(24), kNight, {x, kLampY - 0.101f, kLampZ}, {0.55f, 0.07f, 0.55f});
        // A glowing strip along the wall's foot in the ring's colour.
        Part("Floor Strip", rings, Mesh::Box(), Glow(c), {x * 1.4f, 0.05f, 3.95f}, {1.4f, 0.06f, 0.03f}, {},
             -6);
        store.PuffAt({x, kLampY, kLampZ});
    }

    // 4: a neon sign.
    Transform& sign = store.Step("Neon Sign");
    // Measures 2.5 by 0.38 behind a 2.42 by 0.3 sign, which leaves an even magenta line of 0.04
    // all round.
    Part("Glow Frame", sign, Mesh::RoundedSlab({2.5f, 0.04f, 0.38f}, 0.1f), Glow(kMagenta),
         {0, kSignY, 3.97f}, {1, 1, 1}, {-90, 0, 0});
    Sign(sign, {0, kSignY, 3.94f}, "ELECTRONICS", Color::FromHex("#120A2A"), kCyan, 2.42f, 0.3f);
    store.PuffAt({0, kSignY, 3.8f});

    // 5: a floor of dark tiles lit along their joints.
    Floor("Lit Floor", store.Step("Lit Floor"),
          CheckerTexture("store5 lit", Color::FromHex("#232B42"), Color::FromHex("#283150"), 8,
                         Color::FromHex("#3DBFD0")));
    // The floor built at the start is passed here, while the lit one belongs to the step just
    // opened.
    store.Replaces(floor);
    store.PuffAt({-0.6f, 0.1f, 1.6f});
    store.PuffAt({0.8f, 0.1f, 2.6f});

    // 6: a glowing table of laptops.
    GlowTable(store.Step("Laptop Table"), kFloorLeft, kCyan, true);
    store.PuffAt(kFloorLeft + Vector3{0, 0.8f, 0});

    // 7: a wall of screens.
    Transform& tvs = store.Step("Screen Wall");
    BackWall("Panelled Wall", tvs, Color::White(), Color::FromHex("#101729"),
             PatternTexture(
                 "store5 panels", 128,
                 [joint = Color::FromHex("#3A4A7A"), panel = Color::FromHex("#1E2A4A")](float u, float v) {
                     const float fu = u * 18, fv = v * 7;
                     // The comparisons bind before || and that before ?:, so either joint test
                     // alone is enough to draw a joint. Nearest filtering below keeps joint and
                     // panel colours from blending at their edges.
                     return fu - std::floor(fu) < 0.06f || fv - std::floor(fv) < 0.04f ? joint : panel;
                 },
                 engine::TextureFilter::Nearest));
    store.Replaces(wall);
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 2; ++i)
            Screen(tvs, {(side ? 1.0f : -1.0f) * (0.95f + 0.6f * i), kSignY + 0.08f, 3.95f}, 0.56f, 0.34f,
                   kScreens[(side * 2 + i) % 5], -6);
    store.PuffAt({-1.3f, kSignY, 3.8f});
    store.PuffAt({1.3f, kSignY, 3.8f});

    // 8: a glowing table of consoles.
    GlowTable(store.Step("Console Table"), kFloorRight, kMagenta, false);
    store.PuffAt(kFloorRight + Vector3{0, 0.8f, 0});

    // 9: a big screen on a lit plinth, showing off.
    Transform& show = store.Step("Showpiece Screen");
    Part("Plinth", show, Mesh::Cylinder(24), kPanel, kCentre + Vector3{0, 0.1f, 0}, {0.9f, 0.2f, 0.9f});
    // Occupies 0.20 to 0.22, directly on the 0.2 high plinth, and is 0.02 wider so that its edge
    // shows.
    Part("Plinth Light", show, Mesh::Cylinder(24), Glow(kCyan), kCentre + Vector3{0, 0.21f, 0},
         {0.92f, 0.02f, 0.92f});
    Block("Post", show, kDevice, kCentre + Vector3{0, 0.2f, 0.1f}, {0.08f, 0.6f, 0.08f});
    Screen(show, kCentre + Vector3{0, 1.15f, 0.05f}, 1.1f, 0.66f, Color::FromHex("#5E60CE"));
    // A sphere flattened to 0.01 to look like a disc drawn on the picture. Order 3 follows the 0
    // to 2 taken by the screen, and z = 0.02 puts it in front of the picture, whose face is at
    // about 0.026.
    Part("Picture Sun", show, Mesh::Sphere(6, 12), Glow(Color::FromHex("#FFD166")),
         kCentre + Vector3{0.2f, 1.24f, 0.02f}, {0.2f, 0.2f, 0.01f}, {}, 3);
    store.PuffAt(kCentre + Vector3{0, 1.0f, 0});
}
