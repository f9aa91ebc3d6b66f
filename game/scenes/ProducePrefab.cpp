// Building pieces of produce: each kind from a few spheres, capsules and boxes in its own shape.
#include "game/scenes/ProducePrefab.h"

#include "game/scenes/LevelSceneObjects.h"
#include "game/scenes/SceneParts.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/Mesh.h"

#include <array>

using engine::Color;
using engine::Mesh;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using scene_parts::Darker;
using scene_parts::Lighter;
using scene_parts::Part;

// Gives each kind of produce its colours and its shape. BuildProduceLook makes the touchable piece
// and lets BuildProduceShape fill it; that one fetches the colour pair and places small meshes
// around the origin of the transform it is given. The colour table is indexed by the number of the
// FruitType, so its rows must keep the order of the enum. A number outside the table, negative
// ones included since the cast makes them huge, gets the first row.
const ProduceColours& ProduceColoursOf(FruitType type) {
    // Built on the first call and kept for the whole run, so callers may hold on to the returned
    // reference.
    static const std::array<ProduceColours, kFruitTypeCount> colours = {{
        {Color::FromHex("#8BD346"), Color::FromHex("#3E9A3A")}, // green apple
        {Color::FromHex("#9B7447"), Color::FromHex("#7CB342")}, // kiwi
        {Color::FromHex("#FFE45C"), Color::FromHex("#3E9A3A")}, // lemon
        {Color::FromHex("#FFB627"), Color::FromHex("#3E9A3A")}, // mango
        {Color::FromHex("#B56CB5"), Color::FromHex("#8BD346")}, // onion
        {Color::FromHex("#FF9F1C"), Color::FromHex("#3E9A3A")}, // orange
        {Color::FromHex("#C5E063"), Color::FromHex("#3E9A3A")}, // pear
        {Color::FromHex("#C8A165"), Color::FromHex("#9B7447")}, // potato
        {Color::FromHex("#FF5A4E"), Color::FromHex("#3E9A3A")}, // red apple
        {Color::FromHex("#FF4B3E"), Color::FromHex("#5CC36B")}, // tomato
    }};
    const auto index = static_cast<std::size_t>(type);
    return colours[index < colours.size() ? index : 0];
}

namespace {

const Color kStem = Color::FromHex("#6B4F2F");

// `size` is the full width along each axis, not a radius: the orange is 0.078 high, so its navel
// sits at 0.039.
SceneObject& Ball(const char* name, Transform& t, Color colour, Vector3 at, Vector3 size) {
    return Part(name, t, Mesh::Sphere(8, 14), colour, at, size);
}

// `top` is the height where the stem leaves the body, given slightly below the real surface so
// that the lean opens no gap. For the apple, 0.034 puts the centre at 0.042 and the lower end near
// 0.031, inside a body that reaches 0.037.
void Stem(Transform& t, float top, float lean = 10) {
    Part("Stem", t, Mesh::Cylinder(8), kStem, {0, top + 0.008f, 0}, {0.008f, 0.022f, 0.008f}, {0, 0, lean});
}

void Leaf(Transform& t, Color colour, float top) {
    Part("Leaf", t, Mesh::Sphere(6, 10), colour, {0.014f, top + 0.008f, 0}, {0.026f, 0.008f, 0.014f},
         {0, 20, -25});
}

void Apple(Transform& t, const ProduceColours& c) {
    Ball("Body", t, c.body, {}, {0.08f, 0.074f, 0.08f});
    // The highlight's centre lies just inside the body, so only a thin patch breaks through, on
    // the upper side toward the player. Shrinking it or moving it inward hides it.
    Ball("Shine", t, Lighter(c.body, 0.45f), {-0.02f, 0.016f, -0.026f}, {0.02f, 0.016f, 0.012f});
    Stem(t, 0.034f);
    Leaf(t, c.top, 0.036f);
}

} // namespace

void BuildProduceShape(FruitType type, Transform& t) {
    const ProduceColours& c = ProduceColoursOf(type);
    // There is no default case: a value outside the enum gets fallback colours above but no meshes
    // at all.
    switch (type) {
    case FruitType::Green_Apple:
    case FruitType::Red_Apple:
        Apple(t, c);
        break;
    case FruitType::Kiwi:
        // A fuzzy brown egg, cut open at one end to show its green flesh.
        Ball("Body", t, c.body, {}, {0.066f, 0.058f, 0.08f});
        // Turned 90 degrees so that the disc faces along Z. The layers step outward: the body ends
        // at −0.040, the flesh at −0.041 and the core at −0.043, so none covers the next.
        Part("Flesh", t, Mesh::Cylinder(16), c.top, {0, 0, -0.038f}, {0.05f, 0.006f, 0.044f}, {90, 0, 0});
        Part("Core", t, Mesh::Cylinder(12), Color::FromHex("#F4F1C9"), {0, 0, -0.041f},
             {0.016f, 0.004f, 0.014f}, {90, 0, 0});
        break;
    case FruitType::Lemon:
        // Long, with pointed ends.
        Ball("Body", t, c.body, {}, {0.09f, 0.062f, 0.062f});
        // The tips are centred just past the body's end at 0.045 and reach 0.057, which makes the
        // lemon about 0.114 long, the widest of the shapes.
        Ball("Tip", t, Darker(c.body, 0.08f), {0.046f, 0, 0}, {0.022f, 0.018f, 0.018f});
        Ball("Tip", t, Darker(c.body, 0.08f), {-0.046f, 0, 0}, {0.022f, 0.018f, 0.018f});
        Ball("Shine", t, Lighter(c.body, 0.5f), {-0.012f, 0.016f, -0.022f}, {0.024f, 0.012f, 0.01f});
        break;
    case FruitType::Mango:
        // A leaning oval with a red blush.
        Ball("Body", t, c.body, {}, {0.068f, 0.06f, 0.092f});
        Ball("Blush", t, Color::FromHex("#FF6F3C"), {0.012f, 0.012f, 0.018f}, {0.05f, 0.042f, 0.056f});
        Stem(t, 0.028f, 30);
        break;
    case FruitType::Onion:
        // Round with a pointed neck and a pale root tuft.
        Ball("Body", t, c.body, {0, -0.004f, 0}, {0.078f, 0.07f, 0.078f});
        Part("Neck", t, Mesh::Capsule(10, 3), Darker(c.body, 0.1f), {0, 0.036f, 0}, {0.022f, 0.02f, 0.022f});
        Part("Sprout", t, Mesh::Cylinder(8), c.top, {0, 0.056f, 0}, {0.008f, 0.018f, 0.008f});
        Part("Root", t, Mesh::Cylinder(8), Color::FromHex("#EFE3C2"), {0, -0.04f, 0}, {0.02f, 0.006f, 0.02f});
        break;
    case FruitType::Orange:
        Ball("Body", t, c.body, {}, {0.08f, 0.078f, 0.08f});
        Ball("Shine", t, Lighter(c.body, 0.4f), {-0.02f, 0.018f, -0.026f}, {0.02f, 0.016f, 0.012f});
        Part("Navel", t, Mesh::Cylinder(8), c.top, {0, 0.039f, 0}, {0.012f, 0.004f, 0.012f});
        Leaf(t, c.top, 0.036f);
        break;
    case FruitType::Pear:
        // A big round bottom under a narrow top.
        Ball("Bottom", t, c.body, {0, -0.01f, 0}, {0.07f, 0.066f, 0.07f});
        // The two balls overlap between 0.001 and 0.023, so the pear has a waist but no gap.
        Ball("Top", t, c.body, {0, 0.026f, 0}, {0.046f, 0.05f, 0.046f});
        Stem(t, 0.05f, 15);
        break;
    case FruitType::Potato:
        // A lumpy, dusty tan oval with dark eyes.
        Ball("Body", t, c.body, {}, {0.092f, 0.056f, 0.066f});
        Ball("Lump", t, Darker(c.body, 0.05f), {0.026f, 0.006f, 0.01f}, {0.05f, 0.044f, 0.05f});
        // A potato has no leaf, so its second colour goes to the eyes, all on the side toward the
        // player.
        for (const Vector3& eye : {Vector3{-0.02f, 0.02f, -0.026f}, Vector3{0.01f, 0.026f, -0.02f},
                                   Vector3{0.034f, 0.012f, -0.024f}})
            Ball("Eye", t, c.top, eye, {0.008f, 0.006f, 0.006f});
        break;
    case FruitType::Tomato:
        // Squat and shiny, with a green star on top.
        Ball("Body", t, c.body, {}, {0.082f, 0.066f, 0.082f});
        Ball("Shine", t, Lighter(c.body, 0.45f), {-0.02f, 0.014f, -0.028f}, {0.02f, 0.014f, 0.01f});
        // Each bar runs through the centre and shows two points, so five bars make a ten-pointed
        // star. Steps of 36 degrees end at 144; a sixth bar at 180 would lie on the first.
        for (int i = 0; i < 5; ++i)
            Part("Calyx", t, Mesh::Box(), c.top, {0, 0.033f, 0}, {0.008f, 0.004f, 0.036f},
                 {0, 36.0f * static_cast<float>(i), 0});
        Part("Stem", t, Mesh::Cylinder(8), c.top, {0, 0.04f, 0}, {0.008f, 0.012f, 0.008f});
        break;
    }
}

// Tag, layer and collider sit on the root, and the meshes hang below it as children, so moving the
// root moves the whole piece.
SceneObject& BuildProduceLook(FruitType type, Transform& parent) {
    SceneObject& piece = scene_parts::Group(std::string(FruitTypeName(type)), &parent);
    piece.SetTag("Fruit");
    piece.SetLayer(scene_layers::kFruit);
    auto& box = piece.AddComponent<engine::BoxCollider>();
    // One box serves all kinds, whatever their shape. It is a bit larger than a typical body of
    // 0.08; the lemon's tips stick out by about 0.01 at each end.
    box.size = {0.095f, 0.09f, 0.095f};
    BuildProduceShape(type, piece.GetTransform());
    return piece;
}
