// The town's world, built from the engine's shapes: the island, the road, the neighbours, and the plot's
// looks. Each look is a group of objects switched on and off as a whole by the plot renderer.
//
// [SECTION] index: palette, shapes, surroundings, buildings, plot looks, camera and light.
#include "game/scenes/TownPlot.h"

#include "game/scenes/TownSceneObjects.h"
#include "game/town/ParticleSpawner.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"

#include <string>

namespace {

using engine::Color;
using engine::Material;
using engine::Mesh;
using engine::MeshHandle;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

// [SECTION] Palette

const Color kSea = Color::FromHex("#7FD3F0");
const Color kGrass = Color::FromHex("#7CCB5A");
const Color kGrassDark = Color::FromHex("#5DAF45");
const Color kSand = Color::FromHex("#F2D7A0");
const Color kCliff = Color::FromHex("#C99B63");
const Color kRoad = Color::FromHex("#5B6170");
const Color kRoadLine = Color::FromHex("#F4F1E6");
const Color kEarth = Color::FromHex("#A8794E");
const Color kLawn = Color::FromHex("#96DD6E");
const Color kStone = Color::FromHex("#D9D3C7");
const Color kTrunk = Color::FromHex("#8A5A3B");
const Color kLeaves = Color::FromHex("#3FA34D");
const Color kWater = Color::FromHex("#4FB7F0");
const Color kWood = Color::FromHex("#B9834F");
const Color kWoodDark = Color::FromHex("#7E5533");
const Color kCream = Color::FromHex("#FFF1D6");
const Color kBrick = Color::FromHex("#E07A5F");
const Color kRoofRed = Color::FromHex("#D9483B");
const Color kRoofBlue = Color::FromHex("#3D6FB6");
const Color kWindow = Color::FromHex("#8FD4FF");
// More than a colour: Window compares its glass with this value to choose unlit shading, so a pane
// in a slightly different yellow would be shaded like a wall.
const Color kLitWindow = Color::FromHex("#FFE27A");
const Color kWhite = Color::White();

// [SECTION] Shapes

// Adds coloured shapes under one parent; positions are each shape's centre unless said otherwise.
class Shapes {
public:
    // Keeps just a reference to the parent, so a Shapes can be copied or returned by value and
    // still adds to the same group. The parent must outlive it.
    explicit Shapes(Transform& parent) : _parent(parent) {}

    // Position, size and angles are local to the parent, so a shape moves and switches with its
    // group. The size becomes the local scale, and a turned shape turns about `centre`. The
    // returned object belongs to the scene, so callers may ignore it.
    SceneObject& Add(const char* name, MeshHandle mesh, Color color, Vector3 centre, Vector3 size,
                     Vector3 euler = {}, engine::Shading shading = engine::Shading::Lit) const {
        SceneObject& object = engine::CreateObject(name, &_parent);
        Transform& t = object.GetTransform();
        t.SetLocalPosition(centre);
        t.SetLocalScale(size);
        t.SetLocalEulerAngles(euler);
        object.AddComponent<engine::MeshRenderer>(std::move(mesh), Material::Colored(color, shading));
        return object;
    }
    // A box standing on `base` (the centre of its bottom face).
    SceneObject& Standing(const char* name, Color color, Vector3 base, Vector3 size) const {
        // Walls 1.3 high on a base at y = 0 get their centre at y = 0.65.
        return Add(name, Mesh::Box(), color, base + Vector3{0, size.y / 2, 0}, size);
    }
    // A gable roof along x over walls `width` wide and `depth` deep whose top is at `height`: a box turned
    // 45° whose lower half hides in the walls.
    void Roof(Color color, float x, float height, float width, float depth, float z = 0) const {
        // The turned box's diagonal is 0.74 × 1.414 ≈ 1.046 of the width, so the eaves overhang a
        // little. For a width of 2.0 the side is 1.48 and the diagonal 2.09: the ridge stands 1.05
        // above the walls, and the walls must be taller than 1.05 to hide the lower corner.
        const float side = width * 0.74f;
        // Taking 0.04 off the depth sets the gable ends 0.02 behind the wall faces, so the two
        // surfaces never share a plane and flicker.
        Add("Roof", Mesh::Box(), color, {x, height, z}, {side, side, depth - 0.04f}, {0, 0, 45});
    }
    // A window pane with a white frame on the wall facing the camera (z = `wallZ`).
    void Window(Color glass, float x, float y, float wallZ, float size = 0.32f) const {
        // The frame is 0.08 larger than the glass, which leaves a white border of 0.04 on all four
        // sides.
        Add("Frame", Mesh::Box(), kWhite, {x, y, wallZ - 0.01f}, {size + 0.08f, size + 0.08f, 0.02f});
        // The glass reaches from 0.015 to 0.035 in front of the wall and the frame only to 0.02,
        // so the pane stays visible over the frame. Lit panes ignore the scene's light and keep
        // their full colour.
        Add("Glass", Mesh::Box(), glass, {x, y, wallZ - 0.025f}, {size, size, 0.02f}, {},
            glass == kLitWindow ? engine::Shading::Unlit : engine::Shading::Lit);
    }
    void Tree(float x, float z, float scale = 1) const {
        // Heights and sizes are multiplied by the same scale, so trunk and crown keep their
        // proportions and stay joined. At a scale of 0.8 the crown's centre is at 0.76 instead of
        // 0.95.
        Add("Trunk", Mesh::Cylinder(10), kTrunk, {x, 0.35f * scale, z},
            {0.16f * scale, 0.35f * scale, 0.16f * scale});
        Add("Crown", Mesh::Sphere(6, 10), kLeaves, {x, 0.95f * scale, z}, Vector3{0.8f, 0.85f, 0.8f} * scale);
    }

    // Lets a caller put something other than a shape, such as lettering, into the same group.
    Transform& Parent() const { return _parent; }

private:
    Transform& _parent;
};

// Bold letters standing in the scene, facing the camera, centred on `centre`.
void Lettering(Transform& parent, const char* text, Color color, Vector3 centre, float height) {
    SceneObject& object = engine::CreateObject("Lettering", &parent);
    object.GetTransform().SetLocalPosition(centre);
    auto& letters = object.AddComponent<engine::TextMesh>();
    letters.text = text;
    letters.color = color;
    letters.fontStyle = engine::FontStyle::Bold;
    letters.characterSize = height;
    letters.sortingOrder = 1;
}

// The object has no mesh of its own; it exists so that its children can be switched together.
SceneObject& Group(const char* name, Transform* parent) {
    return engine::CreateObject(name, parent);
}

// [SECTION] Surroundings

void BuildIsland(Transform& world) {
    Shapes s(world);
    // The sea's top lies at y = -0.5, below the land. The three discs after it shrink from 17 to
    // 15.2 across x while their centres rise, so a rim of the lower one shows around the one
    // above.
    s.Add("Sea", Mesh::Box(), kSea, {0, -0.6f, 6}, {80, 0.2f, 80});
    s.Add("Beach", Mesh::Cylinder(40), kSand, {0, -0.3f, 1.5f}, {17, 0.28f, 15});
    s.Add("Cliff", Mesh::Cylinder(40), kCliff, {0, -0.2f, 1.5f}, {15.6f, 0.3f, 13.6f});
    s.Add("Grass", Mesh::Cylinder(40), kGrass, {0, -0.03f, 1.5f}, {15.2f, 0.06f, 13.2f});
    // The road in front of the plot, with its dashes.
    s.Add("Road", Mesh::Box(), kRoad, {0, 0.01f, -3.1f}, {16, 0.04f, 1.5f});
    // Nine dashes from x = -6.8 to 6.8. At 0.8 long and 1.7 apart they leave gaps of 0.9 and end
    // at 7.2, inside the road's 8. Their underside is at y = 0.03, exactly the road's top.
    for (int i = -4; i <= 4; ++i)
        s.Add("Dash", Mesh::Box(), kRoadLine, {static_cast<float>(i) * 1.7f, 0.04f, -3.1f},
              {0.8f, 0.02f, 0.1f});
}

void House(const Shapes& s, float x, float z, Color walls, Color roof) {
    s.Standing("Walls", walls, {x, 0, z}, {1.8f, 1.3f, 1.6f});
    s.Roof(roof, x, 1.3f, 1.8f, 1.6f, z);
    // The door is 0.04 thick and centred 0.01 before the wall, so it is partly sunk and stands out
    // by 0.03.
    s.Standing("Door", kWoodDark, {x, 0, z - 0.81f}, {0.4f, 0.7f, 0.04f});
    s.Window(kWindow, x - 0.55f, 0.8f, z - 0.8f, 0.28f);
    s.Window(kWindow, x + 0.55f, 0.8f, z - 0.8f, 0.28f);
}

void BuildNeighbours(Transform& world) {
    // The neighbours are scenery: nothing here goes into TownSceneObjects, so the plot's looks
    // leave them alone. They keep clear of the plot, which ends at 2 from the origin.
    SceneObject& neighbours = Group("Neighbours", &world);
    Shapes s(neighbours.GetTransform());
    House(s, -4.6f, 4.6f, Color::FromHex("#FFD7A8"), kRoofBlue);
    House(s, 4.4f, 4.8f, Color::FromHex("#CDE7FF"), kRoofRed);
    House(s, -0.2f, 5.7f, Color::FromHex("#F7C6D9"), Color::FromHex("#6C5BA8"));
    s.Tree(-2.4f, 4.2f, 1.1f);
    s.Tree(2.3f, 4.4f, 1.2f);
    s.Tree(-6.2f, 2.2f, 1.0f);
    s.Tree(6.1f, 2.0f, 1.1f);
    s.Tree(-5.4f, -1.2f, 0.9f);
    s.Tree(5.6f, -1.0f, 0.9f);
    s.Tree(1.9f, 7.4f, 1.0f);
    s.Tree(-2.8f, 7.2f, 1.1f);
}

// [SECTION] Buildings

// The building's four looks: a shack, a cottage, two storeys with a chimney, a shop with a striped awning.
void BuildBuildings(Transform& plot, TownSceneObjects& objects) {
    const float front = -0.9f; // the front wall's z (walls are 1.8 deep, centred at z = 0)
    SceneObject& shack = Group("Shack", &plot);
    {
        Shapes s(shack.GetTransform());
        // The shack is only 1.4 deep, so its front is at z = -0.7 and its door and plank use their
        // own z instead of `front`.
        s.Standing("Walls", kWood, {0, 0, 0}, {1.6f, 1.0f, 1.4f});
        // A single tilted slab in place of a gable: 8° over a depth of 1.7 gives a drop of about
        // 0.24 from one edge to the other.
        s.Add("Roof", Mesh::Box(), kWoodDark, {0, 1.08f, -0.05f}, {1.9f, 0.1f, 1.7f}, {-8, 0, 0});
        s.Standing("Door", kWoodDark, {0.25f, 0, -0.71f}, {0.4f, 0.7f, 0.04f});
        s.Add("Plank", Mesh::Box(), kWoodDark, {-0.4f, 0.6f, -0.72f}, {0.5f, 0.08f, 0.02f}, {0, 0, 12});
    }
    SceneObject& cottage = Group("Cottage", &plot);
    {
        Shapes s(cottage.GetTransform());
        s.Standing("Walls", kCream, {0, 0, 0}, {2.0f, 1.3f, 1.8f});
        // Height, width and depth repeat the walls' 1.3, 2.0 and 1.8; the roof would float or sink
        // if only one of the two lines changed.
        s.Roof(kRoofRed, 0, 1.3f, 2.0f, 1.8f);
        s.Standing("Door", kWoodDark, {0, 0, front - 0.01f}, {0.45f, 0.8f, 0.04f});
        s.Window(kWindow, -0.6f, 0.75f, front);
        s.Window(kWindow, 0.6f, 0.75f, front);
    }
    SceneObject& twoStoreys = Group("TwoStoreys", &plot);
    {
        Shapes s(twoStoreys.GetTransform());
        s.Standing("Walls", kBrick, {0, 0, 0}, {2.2f, 2.3f, 1.8f});
        // Two hundredths wider than the walls on each side, so the band shows as a ledge. It lies
        // between the window rows, whose frames end at 0.9 and start again at 1.5.
        s.Standing("Band", kCream, {0, 1.1f, 0}, {2.24f, 0.1f, 1.84f});
        s.Roof(kRoofBlue, 0, 2.3f, 2.2f, 1.8f);
        // It starts at the wall top inside the roof and comes out through the slope. The ridge is
        // at about 3.45, so the slope at x = 0.6 is at about 2.85, and the chimney's top at 3.2
        // shows above it.
        s.Standing("Chimney", kWoodDark, {0.6f, 2.3f, 0.3f}, {0.3f, 0.9f, 0.3f});
        s.Standing("Door", kWoodDark, {0, 0, front - 0.01f}, {0.45f, 0.8f, 0.04f});
        for (float x : {-0.65f, 0.65f})
            s.Window(kWindow, x, 0.7f, front);
        // The upper row has a middle window; below, that place belongs to the door.
        for (float x : {-0.65f, 0.0f, 0.65f})
            s.Window(kWindow, x, 1.7f, front);
    }
    SceneObject& shop = Group("Shop", &plot);
    {
        Shapes s(shop.GetTransform());
        s.Standing("Walls", Color::FromHex("#FFF6E8"), {0, 0, 0}, {2.8f, 2.0f, 1.8f});
        // The shop has a flat top: the cornice covers the walls' upper edge and sticks out 0.05
        // all round, where the other brick and cream houses have a gable.
        s.Standing("Cornice", kRoofRed, {0, 2.0f, 0}, {2.9f, 0.2f, 1.9f});
        s.Standing("Sign", Color::FromHex("#2E4A7D"), {0, 1.55f, front - 0.03f}, {1.6f, 0.32f, 0.04f});
        // The text sits at the sign's middle, 1.55 + 0.32 / 2 = 1.71, and 0.01 in front of its
        // face. Any further back and the sign would hide it.
        Lettering(shop.GetTransform(), "SHOP", kLitWindow, {0, 1.71f, front - 0.06f}, 0.22f);
        // The striped awning over the shop window.
        for (int i = 0; i < 7; ++i)
            s.Add("Stripe", Mesh::Box(), i % 2 == 0 ? kRoofRed : kWhite,
                  {-1.2f + 0.4f * static_cast<float>(i), 1.22f, front - 0.3f}, {0.4f, 0.06f, 0.7f},
                  {-25, 0, 0});
        // With their frames the two panes cover x from -1.09 to -0.31 and from 0.51 to 1.09, which
        // leaves the middle for the door at -0.175 to 0.275.
        s.Window(kLitWindow, -0.7f, 0.7f, front, 0.7f);
        s.Window(kLitWindow, 0.8f, 0.7f, front, 0.5f);
        s.Standing("Door", Color::FromHex("#2E4A7D"), {0.05f, 0, front - 0.01f}, {0.45f, 0.85f, 0.04f});
    }
    // This order gives the flags in buildingList their meaning: the fourth flag is the shop. A new
    // building needs its place here and one more flag in all the rows.
    for (SceneObject* building : {&shack, &cottage, &twoStoreys, &shop})
        objects.bldObjects.push_back(*building);
    // One look per level, then the for-sale look (no building).
    objects.buildingList = {{{true, false, false, false}},
                            {{false, true, false, false}},
                            {{false, false, true, false}},
                            {{false, false, false, true}},
                            {{false, false, false, false}}};
}

// [SECTION] Plot looks

void BuildLandscapes(Transform& plot, TownSceneObjects& objects) {
    // Opens a new landscape group and records it in envObjects at once, so the order of the look()
    // calls below is the order of the flags in environmentList. Inserting a call in the middle
    // shifts the flags after it.
    auto look = [&](const char* name) -> Shapes {
        SceneObject& group = Group(name, &plot);
        objects.envObjects.push_back(group);
        return Shapes(group.GetTransform());
    };
    // Earth and lawn are the same slab in two colours, 4.2 wide with its top at y = 0.04. They
    // would fight for the same surface, so the rows of environmentList turn on exactly one of
    // them.
    look("BareEarth").Add("Earth", Mesh::Box(), kEarth, {0, 0.02f, 0}, {4.2f, 0.04f, 4.2f});
    look("Lawn").Add("Lawn", Mesh::Box(), kLawn, {0, 0.02f, 0}, {4.2f, 0.04f, 4.2f});
    {
        // Four stones lead from the front wall to the road, with centres at z = -1.2, -1.62, -2.04
        // and -2.46; the last lies just past the road's edge at -2.35.
        Shapes path = look("Path");
        for (int i = 0; i < 4; ++i)
            path.Add("Stone", Mesh::Cylinder(12), kStone, {0, 0.05f, -1.2f - 0.42f * static_cast<float>(i)},
                     {0.36f, 0.02f, 0.3f});
    }
    {
        Shapes trees = look("Trees");
        // Both trees stand in the back corners, behind the deepest walls, which end at z = 0.9.
        trees.Tree(-1.6f, 1.4f, 0.8f);
        trees.Tree(1.6f, 1.5f, 0.75f);
    }
    {
        Shapes beds = look("FlowerBeds");
        const Color flowers[] = {Color::FromHex("#FF5C8A"), Color::FromHex("#FFD23F"),
                                 Color::FromHex("#B37CFF")};
        // One bed in the front-left corner, one along the left side (the pond has the right).
        beds.Add("Bed", Mesh::Box(), kEarth, {-1.5f, 0.06f, -1.5f}, {0.9f, 0.08f, 0.5f});
        // This bed's inner edge is at x = -1.47, just clear of the widest building, the shop,
        // whose cornice reaches -1.45.
        beds.Add("Bed", Mesh::Box(), kEarth, {-1.68f, 0.06f, -0.3f}, {0.42f, 0.08f, 0.9f});
        for (int i = 0; i < 3; ++i) {
            // Gives -0.28, 0 and 0.28, so the three flowers are centred on their bed.
            const float step = 0.28f * static_cast<float>(i - 1);
            beds.Add("Flower", Mesh::Sphere(4, 8), flowers[i], {-1.5f + step, 0.16f, -1.5f},
                     {0.16f, 0.16f, 0.16f});
            // The side bed runs along z and takes the colours in reverse. The index 2 - i fits
            // only while the array and the loop both have three entries.
            beds.Add("Flower", Mesh::Sphere(4, 8), flowers[2 - i], {-1.68f, 0.16f, -0.3f + step},
                     {0.16f, 0.16f, 0.16f});
        }
    }
    // The pond fills the front-right corner, beside the path.
    look("Pond").Add("Water", Mesh::Cylinder(24), kWater, {1.3f, 0.05f, -1.45f}, {1.0f, 0.03f, 0.75f});
    {
        // A group of its own, though its parts share the pond's centre at (1.3, -1.45). Moving the
        // pond means moving basin, spout and splash too.
        Shapes fountain = look("Fountain");
        fountain.Add("Basin", Mesh::Cylinder(16), kStone, {1.3f, 0.12f, -1.45f}, {0.3f, 0.12f, 0.3f});
        fountain.Add("Spout", Mesh::Cylinder(10), kStone, {1.3f, 0.3f, -1.45f}, {0.06f, 0.2f, 0.06f});
        fountain.Add("Splash", Mesh::Sphere(5, 8), Color::FromHex("#CFF1FF"), {1.3f, 0.55f, -1.45f},
                     {0.22f, 0.18f, 0.22f}, {}, engine::Shading::Unlit);
    }
    {
        Shapes lamps = look("Lamps");
        for (float x : {-1.9f, 1.9f}) {
            lamps.Add("Post", Mesh::Cylinder(8), Color::FromHex("#3A3F4B"), {x, 0.55f, -1.95f},
                      {0.06f, 0.55f, 0.06f});
            // Unlit shading makes the ball look as if it glows; no light source is added, so
            // nothing around it gets brighter.
            lamps.Add("Light", Mesh::Sphere(5, 8), kLitWindow, {x, 1.15f, -1.95f}, {0.2f, 0.2f, 0.2f}, {},
                      engine::Shading::Unlit);
        }
    }
    {
        Shapes fence = look("Fence");
        // Sides 0 and 1 are the front and back and run along x; sides 2 and 3 are the left and
        // right and run along z. Nine pickets from -2 to 2 on each side make 36.
        for (int side = 0; side < 4; ++side)
            for (int i = 0; i <= 8; ++i) {
                const float along = -2.0f + 0.5f * static_cast<float>(i);
                const bool acrossX = side < 2;
                const float edge = side % 2 == 0 ? -2.05f : 2.05f;
                const Vector3 at = acrossX ? Vector3{along, 0.3f, edge} : Vector3{edge, 0.3f, along};
                fence.Add("Picket", Mesh::Box(), kWood, at, {0.08f, 0.6f, 0.08f});
            }
        // One pass adds a rail along x and one along z at the same distance. A length of 4.1
        // reaches from -2.05 to 2.05, so the four rails meet at the corners.
        for (float edge : {-2.05f, 2.05f}) {
            fence.Add("Rail", Mesh::Box(), kWood, {0, 0.4f, edge}, {4.1f, 0.07f, 0.04f});
            fence.Add("Rail", Mesh::Box(), kWood, {edge, 0.4f, 0}, {0.04f, 0.07f, 4.1f});
        }
    }
    {
        // Weeds are on only in the last row, together with the for-sale sign. The matching
        // building row is empty, so spots such as (0.2, -0.3) may lie where a house would stand.
        Shapes weeds = look("Weeds");
        const float spots[][2] = {{-1.3f, -1.0f}, {0.9f, 0.8f},  {-0.4f, 1.2f}, {1.5f, -1.3f},
                                  {-1.6f, 0.6f},  {0.2f, -0.3f}, {1.1f, -0.2f}, {-0.9f, 0.1f}};
        for (const auto& spot : spots)
            weeds.Add("Weed", Mesh::Sphere(4, 6), kGrassDark, {spot[0], 0.1f, spot[1]},
                      {0.35f, 0.22f, 0.35f});
    }
    {
        // The parts are layered towards the camera: the board's face is at z = -1.785, the
        // banner's at -1.81 and the letters at -1.82. Moving one without the others can bury the
        // text.
        Shapes sign = look("ForSaleSign");
        sign.Standing("Post", kWoodDark, {-0.9f, 0, -1.7f}, {0.1f, 1.1f, 0.1f});
        sign.Add("Board", Mesh::Box(), kWhite, {-0.9f, 1.05f, -1.76f}, {1.1f, 0.6f, 0.05f});
        sign.Add("Banner", Mesh::Box(), kRoofRed, {-0.9f, 1.05f, -1.8f}, {1.0f, 0.22f, 0.02f}, {},
                 engine::Shading::Unlit);
        // Going through Parent() keeps the letters in the sign's group, so they vanish with it.
        Lettering(sign.Parent(), "FOR SALE", kWhite, {-0.9f, 1.05f, -1.82f}, 0.15f);
    }
    // Flags in envObjects order: earth, lawn, path, trees, beds, pond, fountain, lamps, fence, weeds, sign.
    objects.environmentList = {
        {{true, false, false, false, false, false, false, false, false, false, false}},
        {{false, true, true, false, false, false, false, false, false, false, false}},
        {{false, true, true, true, true, false, false, false, false, false, false}},
        {{false, true, true, true, true, true, true, true, false, false, false}},
        {{true, false, false, false, false, false, false, false, true, true, true}},
    };
}

// Prepares a burst as a template and gives it to a spawner on a separate object, which
// WirePlotRenderer later passes to the plot renderer.
void BuildSparkles(TownSceneObjects& objects) {
    SceneObject& holder = engine::CreateObject("SparkleTemplate");
    auto& sparkles = holder.AddComponent<engine::ParticleBurst>();
    sparkles.count = 70;
    sparkles.lifetime = 1.4f;
    sparkles.speedMin = 2.0f;
    sparkles.speedMax = 4.0f;
    sparkles.spreadAngle = 55.0f;
    sparkles.sizeMin = 0.08f;
    sparkles.sizeMax = 0.16f;
    sparkles.aspect = 1.0f;
    sparkles.colors = {Color::FromHex("#FFE27A"), kWhite, Color::FromHex("#8FD4FF"),
                       Color::FromHex("#FF9EC0")};
    // Only the template's object is switched off, so it does not show sparkles itself; the spawner
    // needs its own object to stay active.
    holder.SetActive(false);
    auto& spawner = engine::CreateObject("ParticleSpawner").AddComponent<ParticleSpawner>();
    spawner.particleTemplate = sparkles;
    // Above the middle of the plot and a little towards the camera.
    spawner.position = {0, 1.6f, -0.6f};
    objects.particleSpawner = spawner;
}

} // namespace

// [SECTION] Camera and light

void BuildTownPlot(TownSceneObjects& objects) {
    // A reference to the renderer's own lighting, so these assignments take effect directly and no
    // light object is created in the scene.
    engine::SceneLighting& light = engine::Renderer::Lighting();
    // The light travels down, to the right and away from the camera, so it falls on the fronts the
    // player sees. The vector's length is about 1.15 before it is normalized.
    light.direction = Vector3{0.45f, -1.0f, 0.35f}.Normalized();
    light.intensity = 0.6f;
    light.ambient = {0.6f, 0.62f, 0.64f, 1};

    SceneObject& cameraObject = engine::CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    // From a height of 13 and a pitch of 48.5° the view's centre meets the ground about 11.5
    // ahead, near z = -1, between the plot's middle and the road. Height, distance and pitch need
    // changing together to keep that point.
    cameraObject.GetTransform().SetPosition({0, 13.0f, -12.5f});
    cameraObject.GetTransform().SetEulerAngles({48.5f, 0, 0});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = 44;
    camera.nearClipPlane = 0.1f;
    // The farthest corner of the sea is about 72 from the camera, well inside this limit.
    camera.farClipPlane = 120;
    camera.backgroundColor = Color::FromHex("#BDEBFF");

    // World and Plot are separate roots and neither is moved, so the local coordinates used by the
    // builders are also world coordinates.
    SceneObject& world = engine::CreateObject("World");
    BuildIsland(world.GetTransform());
    BuildNeighbours(world.GetTransform());
    SceneObject& plot = engine::CreateObject("Plot");
    BuildLandscapes(plot.GetTransform(), objects);
    BuildBuildings(plot.GetTransform(), objects);
    BuildSparkles(objects);
}
