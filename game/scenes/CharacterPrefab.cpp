// Building the store's characters: body, head with face and hair, arms and legs on pivots for the rig.
#include "game/scenes/CharacterPrefab.h"

#include "game/scenes/LevelSceneObjects.h"
#include "game/store/CharacterAnimation.h"
#include "game/store/ExtraPeopleSpawner.h"
#include "game/store/MapController.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

using engine::Color;
using engine::Mesh;
using engine::MeshHandle;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

namespace {

Color Hex(const char* hex) {
    return Color::FromHex(hex);
}

// An empty, unscaled object that marks a joint. Shapes hung under it take their offsets and sizes
// in metres, and turning it swings everything below about that point. Keep it unscaled: a scale
// here would stretch the whole limb or head hanging from it.
SceneObject& Pivot(const char* name, Transform& parent, Vector3 position) {
    SceneObject& object = engine::CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(position);
    return object;
}

// One coloured mesh as an object of its own. The scale stays on this object, so shapes are made
// siblings under a pivot rather than children of one another; a child would inherit the stretch.
// `euler` is in degrees and defaults to no turn.
SceneObject& Shape(const char* name, Transform& parent, MeshHandle mesh, Color color, Vector3 position,
                   Vector3 scale, Vector3 euler = {}) {
    SceneObject& object = engine::CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale(scale);
    object.GetTransform().SetLocalEulerAngles(euler);
    object.AddComponent<engine::MeshRenderer>(std::move(mesh), engine::Material::Colored(color));
    return object;
}

// A limb hanging from its pivot: a capsule of `length` and `thickness`, with an end piece (hand or shoe).
SceneObject& Limb(const char* name, Transform& body, Vector3 joint, float length, float thickness,
                  Color color, Color end, bool foot) {
    // The pivot sits at the top end of the limb, so the rig swings an arm from the shoulder and a
    // leg from the hip by turning this one object.
    SceneObject& pivot = Pivot(name, body, joint);
    // Centred half a length below the joint and scaled by half the length, the capsule reaches
    // from the joint to the end piece, given a mesh two units tall. A change to one of the two
    // halves needs the same change to the other.
    Shape("Limb", pivot.GetTransform(), Mesh::Capsule(10, 3), color, {0, -length / 2, 0},
          {thickness, length / 2, thickness});
    // A shoe is stretched along z and moved 3 cm towards +z, the side the face is on, so the toes
    // point forward. A hand is a plain ball centred on the limb's end.
    if (foot)
        Shape("Shoe", pivot.GetTransform(), Mesh::Sphere(6, 10), end, {0, -length + 0.01f, 0.03f},
              {thickness * 1.15f, thickness * 0.7f, thickness * 1.8f});
    else
        Shape("Hand", pivot.GetTransform(), Mesh::Sphere(6, 10), end, {0, -length, 0},
              Vector3{1, 1, 1} * thickness * 1.1f);
    return pivot;
}

// The hair on top and at the back of the head, leaving the face clear.
void HairCap(Transform& head, float d, Color c) {
    // Taking the sphere as one unit across, as the skull does, the cap's front ends at -0.08d +
    // 0.52d = 0.44d, behind the skull's own front at 0.5d. That is what keeps the forehead and
    // eyes uncovered; a deeper cap or a smaller shift back would swallow them.
    Shape("Hair", head, Mesh::Sphere(8, 14), c, {0, d * 0.2f, -d * 0.08f}, {d * 1.07f, d * 0.78f, d * 1.04f});
}

// `d` is the head's diameter and all offsets are fractions of it from the head's centre, so a
// style fits children and grown-ups alike. The two hat styles draw no hair: there `look.hair`
// colours the hat itself.
void Hair(const CharacterLook& look, Transform& head, float d) {
    const Color c = look.hair;
    switch (look.hairStyle) {
    case HairStyle::Short:
        HairCap(head, d, c);
        break;
    case HairStyle::Curly:
        // Six overlapping balls in a ring, 1.047 rad (60 degrees) apart. The first lies at x =
        // 0.34d, the fourth opposite it at -0.34d, and the ring is shifted back by 0.05d to leave
        // the face free.
        for (int i = 0; i < 6; ++i) {
            const float a = i * 1.047f;
            Shape("Curl", head, Mesh::Sphere(6, 10), c,
                  {std::cos(a) * d * 0.34f, d * 0.3f, std::sin(a) * d * 0.3f - d * 0.05f},
                  Vector3{1, 1, 1} * d * 0.46f);
        }
        break;
    case HairStyle::Long:
        HairCap(head, d, c);
        Shape("Hair Back", head, Mesh::Capsule(10, 3), c, {0, -d * 0.3f, -d * 0.26f},
              {d * 1.0f, d * 0.5f, d * 0.45f});
        break;
    case HairStyle::Ponytail:
        HairCap(head, d, c);
        Shape("Ponytail", head, Mesh::Capsule(10, 3), c, {0, -d * 0.05f, -d * 0.58f},
              {d * 0.3f, d * 0.32f, d * 0.3f}, {-30, 0, 0});
        Shape("Bow", head, Mesh::Sphere(6, 10), Hex("#FF6F91"), {0, d * 0.24f, -d * 0.5f},
              {d * 0.3f, d * 0.18f, d * 0.14f});
        break;
    case HairStyle::Bun:
        HairCap(head, d, c);
        Shape("Bun", head, Mesh::Sphere(8, 12), c, {0, d * 0.6f, -d * 0.12f}, Vector3{1, 1, 1} * d * 0.45f);
        break;
    case HairStyle::Beanie:
        Shape("Beanie", head, Mesh::Sphere(8, 14), c, {0, d * 0.2f, -d * 0.02f},
              {d * 1.08f, d * 0.78f, d * 1.08f});
        Shape("Brim", head, Mesh::Cylinder(16), Hex("#3A3F47"), {0, d * 0.1f, -d * 0.02f},
              {d * 1.1f, d * 0.14f, d * 1.1f});
        break;
    case HairStyle::PoliceCap:
        Shape("Cap", head, Mesh::Cylinder(16), c, {0, d * 0.42f, -d * 0.02f},
              {d * 1.05f, d * 0.3f, d * 1.05f});
        Shape("Peak", head, Mesh::Cylinder(16), Hex("#1B1F2A"), {0, d * 0.3f, d * 0.25f},
              {d * 0.8f, d * 0.05f, d * 0.6f});
        Shape("Cap Badge", head, Mesh::Sphere(6, 8), Hex("#FFC928"), {0, d * 0.45f, d * 0.52f},
              Vector3{1, 1, 1} * d * 0.16f);
        break;
    case HairStyle::None:
        break;
    }
}

// The face looks along +z, which makes that the character's forward direction. Features sit near z
// = 0.5d, the skull's surface, so they stand out from it instead of being buried.
void Face(const CharacterLook& look, Transform& head, float d) {
    const Color ink = Hex("#2B2B33");
    for (float side : {-1.0f, 1.0f}) {
        Shape("Eye", head, Mesh::Sphere(5, 8), ink, {side * d * 0.17f, d * 0.04f, d * 0.45f},
              {d * 0.11f, d * 0.14f, d * 0.08f});
        Shape("Cheek", head, Mesh::Sphere(5, 8), Hex("#FF9AA2"), {side * d * 0.28f, -d * 0.1f, d * 0.38f},
              {d * 0.13f, d * 0.08f, d * 0.06f});
    }
    // The capsule is upright by default; the 90 degree turn about z lays it across the face, so
    // its y scale becomes the mouth's width. The lenses below are turned about x for a like
    // reason, to show their round side to the front.
    Shape("Smile", head, Mesh::Capsule(8, 2), Hex("#B5475A"), {0, -d * 0.17f, d * 0.45f},
          {d * 0.05f, d * 0.07f, d * 0.04f}, {0, 0, 90});
    Shape("Nose", head, Mesh::Sphere(5, 8), Color::Lerp(look.skin, Hex("#E08E6D"), 0.4f),
          {0, -d * 0.04f, d * 0.5f}, Vector3{1, 1, 1} * d * 0.1f);
    if (look.glasses)
        for (float side : {-1.0f, 1.0f})
            Shape("Lens", head, Mesh::Cylinder(14), Hex("#9FD3FF").WithAlpha(0.45f),
                  {side * d * 0.17f, d * 0.04f, d * 0.5f}, {d * 0.26f, d * 0.015f, d * 0.26f}, {90, 0, 0});
    if (look.mask)
        Shape("Mask", head, Mesh::Box(), Hex("#1B1F2A"), {0, d * 0.05f, d * 0.38f},
              {d * 0.92f, d * 0.2f, d * 0.3f});
}

} // namespace

// Works in three steps: derive the proportions from the height, give the root its animator and rig
// with the lean for the counter, then build the pivots and hand them to the rig. The root's origin
// is at the feet, on the floor.
SceneObject& BuildCharacter(const CharacterLook& look, Transform* parent) {
    const float h = look.height;
    // Children have bigger heads for their height.
    const float headSize = look.isKid ? h * 0.2f : h * 0.14f;
    // At 1.8 m a grown man gets a 0.252 head, 0.828 legs and a 0.745 torso. The torso takes what
    // is left after 0.9 of the head, because the head's centre sits 0.42 of its size above the
    // torso and its top half another 0.5: together 0.92, so the figure ends within a hair of `h`.
    const float legLength = h * (look.isKid ? 0.4f : 0.46f);
    const float torsoLength = h - legLength - headSize * 0.9f;
    const float width = h * (look.isKid ? 0.2f : 0.19f) * (look.isFemale ? 0.92f : 1.0f);
    const float limb = width * 0.34f;

    SceneObject& root = engine::CreateObject(look.name, parent);
    auto& animator = root.AddComponent<engine::Animator>();
    auto& rig = root.AddComponent<CharacterAnimation>();
    rig.animator = animator;
    // The same length places the Body pivot below; the two must stay equal for the rig to know
    // where the hips really are.
    rig.hipHeight = legLength;
    // Leaning over the counter in the drawer view brings every face to about the same place there, between
    // the HUD and the counter's edge.
    if (look.isKid) {
        // The smallest child's face only just clears the counter's edge; taller ones step closer.
        rig.leanPitch = 0;
        // The share of the full step grows with height from 0.4 at 1.05 m to 1 at 1.25 m and is
        // held there beyond either end. A child of 1.12 m gets 0.4 + 0.6 * 0.35 = 0.61 of it.
        rig.leanStep =
            CharacterAnimation::ChildLeanStep * (0.4f + 0.6f * std::clamp((h - 1.05f) / 0.2f, 0.0f, 1.0f));
    } else {
        // Grown-ups bend at the hips until the head hangs just over the counter (5 cm above its top).
        const float hipToHead = torsoLength + headSize * 0.42f;
        // The target for the head's centre, hence the half head on top of the 5 cm gap.
        const float headHeight = kCounterTopY + headSize * 0.5f + 0.05f;
        // Bent by an angle, the head's centre is hipToHead * cos(angle) above the hips; this
        // solves for the angle. A ratio of 0.5 gives 60 degrees. The clamp keeps acos within its
        // domain: a head already low enough stays upright, and a target below the hips gives 90
        // degrees, which the cap on the next line may then reduce.
        const float bend = std::acos(std::clamp((headHeight - legLength) / hipToHead, 0.0f, 1.0f));
        rig.leanPitch = std::min(bend * engine::kRadToDeg, CharacterAnimation::MaxLeanPitch);
    }
    // The thief and the police officer only ever appear walking in.
    if (look.mask || look.badge)
        rig.entryClip = CharacterAnimation::Clip::Walk;

    // Body turns about the hips. Torso, arms, head and also the legs are its children, so pitching
    // it carries the legs along unless their own pivots are turned back.
    SceneObject& body = Pivot("Body", root.GetTransform(), {0, legLength, 0});
    Transform& b = body.GetTransform();
    rig.body = body;
    Shape("Torso", b, Mesh::Capsule(12, 3), look.shirt, {0, torsoLength * 0.5f, 0},
          {width, torsoLength * 0.5f + width * 0.1f, width * 0.72f});
    // With `skirt` the hips widen and take the shirt's colour, so top and skirt read as one dress;
    // the trousers' colour then shows on the legs alone.
    Shape("Hips", b, Mesh::Sphere(6, 12), look.skirt ? look.shirt : look.trousers,
          {0, torsoLength * 0.12f, 0},
          {width * (look.skirt ? 1.25f : 1.0f), torsoLength * 0.35f, width * (look.skirt ? 0.95f : 0.74f)});
    if (look.badge)
        Shape("Badge", b, Mesh::Sphere(6, 8), Hex("#FFC928"),
              {width * 0.22f, torsoLength * 0.7f, width * 0.36f}, Vector3{1, 1, 1} * width * 0.16f);
    // The stripes' alpha is the switch: 0 means none. The bands lie at 0.32, 0.48, 0.64 and 0.80
    // of the torso and are slightly wider and deeper than it, or they would vanish inside.
    if (look.stripes.a > 0)
        for (int band = 0; band < 4; ++band)
            Shape("Stripe", b, Mesh::Cylinder(16), look.stripes,
                  {0, torsoLength * (0.32f + 0.16f * static_cast<float>(band)), 0},
                  {width * 1.04f, torsoLength * 0.06f, width * 0.76f});
    if (look.sack) {
        // The empty sack for the loot, slung on the back, its neck tied over the shoulder.
        Shape("Sack", b, Mesh::Sphere(8, 14), Hex("#C8A165"),
              {width * 0.15f, torsoLength * 0.55f, -width * 0.55f},
              {width * 0.85f, torsoLength * 0.55f, width * 0.5f});
        Shape("Sack Tie", b, Mesh::Capsule(8, 2), Hex("#8C6A3A"),
              {width * 0.3f, torsoLength * 0.95f, -width * 0.4f},
              {width * 0.09f, width * 0.12f, width * 0.09f}, {30, 0, -20});
    }
    // Left off for children and for the thief and the police officer, who are recognised by mask
    // and badge.
    if (!look.isKid && !look.mask && !look.badge)
        Shape("Collar", b, Mesh::Cylinder(12), Color::Lerp(look.shirt, Color::White(), 0.45f),
              {0, torsoLength * 0.95f, 0}, {width * 0.55f, width * 0.08f, width * 0.45f});

    // Arms of 0.8 torso lengths from a shoulder at 0.88 leave the hands at 0.08, just above the
    // hips.
    const float shoulder = torsoLength * 0.88f;
    rig.leftArm = Limb("Left Arm", b, {-width * 0.56f, shoulder, 0}, torsoLength * 0.8f, limb, look.shirt,
                       look.skin, false);
    rig.rightArm = Limb("Right Arm", b, {width * 0.56f, shoulder, 0}, torsoLength * 0.8f, limb, look.shirt,
                        look.skin, false);
    // The leg pivots are at Body's origin, legLength above the floor, so legs of exactly that
    // length reach the ground.
    rig.leftLeg =
        Limb("Left Leg", b, {-width * 0.24f, 0, 0}, legLength, limb * 1.15f, look.trousers, look.shoes, true);
    rig.rightLeg =
        Limb("Right Leg", b, {width * 0.24f, 0, 0}, legLength, limb * 1.15f, look.trousers, look.shoes, true);

    // The 0.42 is also used in hipToHead above; change both together, or grown-ups will lean to
    // the wrong height.
    SceneObject& head = Pivot("Head", b, {0, torsoLength + headSize * 0.42f, 0});
    rig.head = head;
    // The size goes on the skull, not on the head pivot, which is why Face and Hair are given
    // headSize and multiply by it themselves.
    Shape("Skull", head.GetTransform(), Mesh::Sphere(10, 16), look.skin, {}, Vector3{1, 1, 1} * headSize);
    Face(look, head.GetTransform(), headSize);
    Hair(look, head.GetTransform(), headSize);
    return root;
}

// Built once on first use and kept for the program's life. The templates hold references to these
// elements, so the list must not be changed afterwards. Position decides a customer's id (see
// BuildCustomers): add new looks at the end to keep the existing ids.
const std::vector<CharacterLook>& CustomerLooks() {
    static const std::vector<CharacterLook> looks = [] {
        std::vector<CharacterLook> l;
        auto add = [&l](CharacterLook look) { l.push_back(look); };
        // The values are matched to CharacterLook's fields by position. The run of bools at the
        // end is easy to shift by one without the compiler objecting.
        add({"Maya", 1.68f, false, true, Hex("#F2C7A5"), Hex("#5A3825"), Hex("#FF6F91"), Hex("#3D5A80"),
             Hex("#FFFFFF"), HairStyle::Long});
        add({"Oscar", 1.82f, false, false, Hex("#C68B59"), Hex("#2B1D14"), Hex("#4CB5F5"), Hex("#3A3F47"),
             Hex("#8D5524"), HairStyle::Short, false, true});
        add({"Grace", 1.62f, false, true, Hex("#FFDDC1"), Hex("#C0C0C8"), Hex("#9B5DE5"), Hex("#5E548E"),
             Hex("#3A3F47"), HairStyle::Bun, true, true});
        add({"Sam", 1.75f, false, false, Hex("#8D5524"), Hex("#1B1B1B"), Hex("#FFC75F"), Hex("#2E6E65"),
             Hex("#FFFFFF"), HairStyle::Curly});
        add({"Lena", 1.72f, false, true, Hex("#E8B894"), Hex("#F4D35E"), Hex("#00BBF9"), Hex("#F15BB5"),
             Hex("#FFFFFF"), HairStyle::Ponytail, true});
        add({"Hugo", 1.78f, false, false, Hex("#F1C27D"), Hex("#A0522D"), Hex("#06D6A0"), Hex("#8D99AE"),
             Hex("#3A3F47"), HairStyle::Short});
        add({"Zoe", 1.12f, true, true, Hex("#C68B59"), Hex("#3B2314"), Hex("#FFD166"), Hex("#EF476F"),
             Hex("#FFFFFF"), HairStyle::Ponytail, true});
        add({"Leo", 1.18f, true, false, Hex("#FFDDC1"), Hex("#E09F3E"), Hex("#EF476F"), Hex("#118AB2"),
             Hex("#FFD166"), HairStyle::Short});
        add({"Ava", 1.05f, true, true, Hex("#8D5524"), Hex("#1B1B1B"), Hex("#06D6A0"), Hex("#FFFFFF"),
             Hex("#FF6F91"), HairStyle::Curly, true});
        add({"Max", 1.25f, true, false, Hex("#F2C7A5"), Hex("#2B1D14"), Hex("#7B2CBF"), Hex("#3D5A80"),
             Hex("#FFFFFF"), HairStyle::Curly});
        return l;
    }();
    return looks;
}

// The beanie takes the hair colour. The mask also selects the walking entry clip and drops the
// collar in BuildCharacter.
const CharacterLook& ThiefLook() {
    static const CharacterLook look{"Thief",        1.74f,
                                    false,          false,
                                    Hex("#E8B894"), Hex("#2B2B33"),
                                    Hex("#2B2B33"), Hex("#3A3F47"),
                                    Hex("#1B1B1B"), HairStyle::Beanie,
                                    false,          false,
                                    true,           false,
                                    Hex("#5B616E"), true};
    return look;
}

const CharacterLook& PoliceLook() {
    static const CharacterLook look{"Police Officer",
                                    1.8f,
                                    false,
                                    false,
                                    Hex("#C68B59"),
                                    Hex("#1F3A68"),
                                    Hex("#2F5DA8"),
                                    Hex("#1F3A68"),
                                    Hex("#1B1B1B"),
                                    HairStyle::PoliceCap,
                                    false,
                                    false,
                                    false,
                                    true};
    return look;
}

// `look` must outlive the template and its copies, since only a reference is kept. The looks above
// are statics and qualify; a temporary would compile and then dangle.
CustomerTemplate CharacterTemplate(int id, const CharacterLook& look, bool isPoolCustomer) {
    CustomerTemplate t;
    t.Id = id;
    t.isKid = look.isKid;
    t.isPoolCustomer = isPoolCustomer;
    t.isFemale = look.isFemale;
    // The return type is spelled out because a lambda would otherwise deduce a plain SceneObject
    // and try to return a copy instead of the object in the scene.
    t.build = [&look](Transform* parent) -> SceneObject& { return BuildCharacter(look, parent); };
    return t;
}

// Creates no characters, just the recipes from which they are built later. Either receiver may be
// absent and is then skipped.
void BuildCustomers(LevelSceneObjects& objects) {
    std::vector<CustomerTemplate> customers;
    const auto& looks = CustomerLooks();
    // Ids start at 1, so the ten looks get 1 to 10. The thief's and the officer's constants have
    // to lie outside that range to stay distinct.
    for (std::size_t i = 0; i < looks.size(); ++i)
        customers.push_back(CharacterTemplate(static_cast<int>(i) + 1, looks[i], true));
    if (objects.mapController) {
        MapController& map = *objects.mapController;
        map.customerTemplates = customers;
        map.thiefTemplate = CharacterTemplate(kThiefId, ThiefLook(), false);
        map.policeTemplate = CharacterTemplate(kPoliceId, PoliceLook(), false);
    }
    // The passers-by share the customers' looks, children included, but not the thief or the
    // officer. `customers` is needed here again, so the assignment to the map above must not move
    // from it.
    if (objects.extraPeopleSpawner)
        objects.extraPeopleSpawner->PeopleTemplates = customers;
}
