// Building the card terminal and the card: a navy terminal whose screen reads "TOTAL" over the amount, a
// keypad of large light keys (1–9, a blank, 0 and a green confirm), laid out for the counter view.
#include "game/scenes/PosMachinePrefab.h"

#include "game/money/CreditCard.h"
#include "game/money/MoneySpawner.h"
#include "game/money/PosMachine.h"
#include "game/money/PosMachineButton.h"
#include "game/scenes/LevelLayout.h"
#include "game/scenes/LevelSceneObjects.h"
#include "game/scenes/SceneParts.h"
#include "game/store/MapController.h"
#include "platform/engine/World.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

#include <string>

using engine::Color;
using engine::Mesh;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using scene_parts::Group;
using scene_parts::Part;

namespace {

// Assembles the card terminal from simple meshes and texts under one root, then hands the parts
// that change during play (screen, amount, keys, cross, card slot) to the PosMachine component on
// that root. BuildPosMachine drives it all; the helpers above it make a tilted text, a key and the
// card. The map controller and the money spawner are looked up in `objects` while building, so
// they must already be there to receive the card slot and the card's factory. The finished
// terminal is left inactive and stored in `objects`.
const Color kBody = Color::FromHex("#26324A");
const Color kKey = Color::FromHex("#EEF1F5");
const Color kConfirm = Color::FromHex("#3DBE6B");
const Color kInk = Color::FromHex("#26324A");
const Color kScreen = Color::FromHex("#CFE3F2");
// Text tilted back to face the counter view.
constexpr float kFaceTilt = 60.0f;

// The words go on an object of their own, so the tilt turns the text without turning `parent`. The
// component is returned so that the caller can keep a reference to it and change the text later.
engine::TextMesh& Text(const char* name, Transform& parent, Vector3 at, const std::string& words, float size,
                       Color colour) {
    SceneObject& object = Group(name, &parent, at);
    object.GetTransform().SetLocalEulerAngles({kFaceTilt, 0, 0});
    auto& text = object.AddComponent<engine::TextMesh>();
    text.text = words;
    text.characterSize = size;
    text.color = colour;
    text.fontStyle = engine::FontStyle::Bold;
    text.sortingOrder = 1;
    return text;
}

// The value alone decides name, colour and label: the confirm value gives a green "OK", the others
// a light key with its number. The collider is 0.006 larger than the key in width and depth, yet
// stays inside the grid steps of 0.088 and 0.066, so neighbouring keys never share a touch.
PosMachineButton& Key(Transform& pad, int value, Vector3 at) {
    const bool confirm = value == PosMachineButton::ConfirmValue;
    // The slab mesh is already cut to its real size, so the scale stays 1; stretching it would
    // distort the round corners.
    SceneObject& key =
        Part(confirm ? "Confirm" : "Key " + std::to_string(value), pad,
             Mesh::RoundedSlab({0.078f, 0.018f, 0.054f}, 0.012f), confirm ? kConfirm : kKey, at, {1, 1, 1});
    auto& box = key.AddComponent<engine::BoxCollider>();
    box.size = {0.084f, 0.03f, 0.06f};
    Text("Label", key.GetTransform(), {0, 0.012f, 0}, confirm ? "OK" : std::to_string(value), 0.04f,
         confirm ? Color::White() : kInk);
    auto& button = key.AddComponent<PosMachineButton>();
    button.value = value;
    return button;
}

// Stripe and chip rest on the body's upper face, at half of 0.003 = 0.0015: the stripe is centred
// at 0.0018 and 0.0006 thick, so it begins exactly there and stays visible.
SceneObject& BuildCreditCardLook(Transform& parent) {
    SceneObject& card = Group("Credit Card", &parent);
    Transform& t = card.GetTransform();
    Part("Body", t, Mesh::RoundedSlab({0.086f, 0.003f, 0.054f}, 0.006f), Color::FromHex("#3D8BFF"), {},
         {1, 1, 1});
    Part("Stripe", t, Mesh::Box(), Color::FromHex("#26324A"), {0, 0.0018f, 0.016f}, {0.086f, 0.0006f, 0.01f});
    Part("Chip", t, Mesh::RoundedSlab({0.016f, 0.001f, 0.012f}, 0.002f), Color::FromHex("#F7B500"),
         {-0.024f, 0.002f, -0.004f}, {1, 1, 1});
    card.AddComponent<CreditCard>();
    return card;
}

} // namespace

void BuildPosMachine(LevelSceneObjects& objects) {
    SceneObject& root = engine::CreateObject("Pos Machine");
    root.GetTransform().SetPosition(LevelLayout::PosMachineRest);
    Transform& t = root.GetTransform();
    Part("Body", t, Mesh::RoundedSlab({0.3f, 0.05f, 0.46f}, 0.04f), kBody, {0, 0.025f, 0}, {1, 1, 1});

    // The screen at the far end, tilted up to face the counter view; the caption over the amount.
    SceneObject& screen = Part("Screen", t, Mesh::RoundedSlab({0.26f, 0.01f, 0.12f}, 0.015f), kScreen,
                               {0, 0.062f, 0.15f}, {1, 1, 1}, {kFaceTilt - 90, 0, 0});
    auto& terminal = root.AddComponent<PosMachine>();
    // The screen is pitched by 60 − 90 = −30 degrees because a slab shows its upper face and a
    // text its −Z side; with 90 degrees between them both look the same way.
    terminal.moneyBackground = *screen.GetComponent<engine::MeshRenderer>();
    // Caption and amount both float about 0.014 out from the screen's centre plane, clear of its
    // half thickness of 0.005. Moving one means changing Y and Z together, or it sinks into the
    // slope.
    terminal.prefix = Text("Prefix", t, {0, 0.093f, 0.175f}, "TOTAL", 0.03f, kInk);
    terminal.moneyText = Text("Amount", t, {0, 0.07f, 0.135f}, "$0.00", 0.055f, kInk);

    // The keypad: 1 2 3 / 4 5 6 / 7 8 9 / blank 0 OK, the first row farthest from the player.
    SceneObject& pad = Group("Keypad", &t, {0, 0.05f, 0});
    const int layout[4][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {-1, 0, PosMachineButton::ConfirmValue}};
    // Slots 0 to 9 hold the digit of the same number and slot 10 the confirm key, whatever the
    // order on the pad.
    std::vector<engine::Ref<PosMachineButton>> keys(11);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column) {
            const int value = layout[row][column];
            // The rows run toward the player: z is 0.05, −0.016, −0.082 and −0.148. The height
            // 0.009 is half a key's thickness, so keys stand on the body's top.
            const Vector3 at{0.088f * static_cast<float>(column - 1), 0.009f,
                             0.05f - 0.066f * static_cast<float>(row)};
            // This must come before the slot is worked out: −1 cast to an unsigned index would
            // point far outside the vector. The blank gets no button and fills no slot.
            if (value < 0) {
                Part("Blank", pad.GetTransform(), Mesh::RoundedSlab({0.078f, 0.014f, 0.054f}, 0.012f),
                     Color::FromHex("#3A4660"), at, {1, 1, 1});
                continue;
            }
            keys[value == PosMachineButton::ConfirmValue ? 10 : static_cast<std::size_t>(value)] =
                Key(pad.GetTransform(), value, at);
        }
    terminal.buttons = std::move(keys);

    SceneObject& mark = Group("Crossmark", &t, {});
    mark.GetTransform().SetLocalEulerAngles({kFaceTilt, 0, 0});
    auto& cross = mark.AddComponent<engine::TextMesh>();
    cross.text = "X";
    cross.characterSize = 0.07f;
    cross.color = Color::FromHex("#FF3B3B");
    cross.fontStyle = engine::FontStyle::Bold;
    // One above the other texts' order of 1, so the cross is drawn over the amount.
    cross.sortingOrder = 2;
    terminal.crossMarkText = cross;

    // The card slides in at the terminal's far end, lying flat, its near half under the body.
    terminal.creditCardTarget = Group("Card Slot", &t, {0, 0.03f, 0.25f});
    if (MapController* map = objects.mapController.Get())
        map->creditCardTarget = terminal.creditCardTarget;
    // The lambda captures nothing, so the spawner can keep it after this function has returned.
    if (MoneySpawner* spawner = objects.moneySpawner.Get())
        spawner->cardFactory = [](Transform& parent) -> SceneObject& { return BuildCreditCardLook(parent); };
    root.SetActive(false);
    objects.posMachine = terminal;
}
