// Building the hand's overlay: a canvas of its own above the interface, the hand (its pivot at the
// fingertip), the markers and the captions. Nothing on it takes touches.
#include "game/scenes/TutorialCanvasPrefab.h"

#include "game/money/CustomerPaymentArea.h"
#include "game/money/TutorialCanvas.h"
#include "game/scenes/LevelSceneObjects.h"
#include "game/scenes/MoneyExchangeTutorialPrefab.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

namespace {

// Above the level's interface, below the advert screens.
constexpr int kTutorialSortOrder = 10;
constexpr float kHandSize = 220;

SceneObject& Pinned(const char* name, engine::Transform& parent, Vector2 anchor, Vector2 position,
                    Vector2 size, Vector2 pivot) {
    SceneObject& object = engine::CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::UiRect>();
    rect.SetAnchors(anchor, anchor);
    rect.pivot = pivot;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return object;
}

engine::Label& Caption(const char* name, engine::Transform& parent, float y) {
    SceneObject& object = Pinned(name, parent, {0.5f, 0.5f}, {0, y}, {600, 110}, {0.5f, 0.5f});
    auto& label = object.AddComponent<engine::Label>();
    label.fontSize = 84;
    label.fontStyle = engine::FontStyle::Bold;
    label.color = Color::White();
    object.SetActive(false);
    return label;
}

} // namespace

void BuildTutorialCanvas(LevelSceneObjects& objects) {
    SceneObject& root = engine::CreateObject("TutorialCanvas");
    root.AddComponent<engine::Canvas>().sortOrder = kTutorialSortOrder;
    engine::Transform& canvas = root.GetTransform();
    auto& tutorial = root.AddComponent<TutorialCanvas>();
    tutorial.MainCamera = objects.camera;
    tutorial.scannerRest = objects.scannerGunRest;

    // The drawer's bottom row, where the largest banknotes lie in the counter view.
    tutorial.BottomBanknote = *Pinned("BottomBanknote", canvas, {0.5f, 0}, {0, 260}, {10, 10}, {0.5f, 0.5f})
                                   .GetComponent<engine::UiRect>();
    tutorial.CustomerArea = *Pinned("CustomerArea", canvas, {0.5f, 0.5f}, {0, 420}, {10, 10}, {0.5f, 0.5f})
                                 .GetComponent<engine::UiRect>();
    // One marker per compartment, ascending value; the overlay keeps them over the drawer.
    for (int i = 0; i < 10; ++i)
        tutorial.RegisterSlots.emplace_back(
            *Pinned("RegisterSlot", canvas, {0.5f, 0.5f}, {0, 0}, {10, 10}, {0.5f, 0.5f})
                 .GetComponent<engine::UiRect>());
    tutorial.cashRegister = objects.cashRegister;
    if (objects.customerPaymentArea)
        tutorial.customerAreaTarget = objects.customerPaymentArea->GetSceneObject();
    tutorial.tapText = Caption("TapText", canvas, -300);
    tutorial.tapAndHoldText = Caption("TapAndHoldText", canvas, -300);
    tutorial.MoneyExchangeTutorialView = BuildMoneyExchangeTutorialView(canvas);

    // The hand: a large white hand with a dark outline, so it reads on any background; drawn last.
    SceneObject& hand = Pinned("Hand", canvas, {0.5f, 0.5f}, {0, 0}, {kHandSize, kHandSize}, {0.4f, 1.0f});
    hand.GetTransform().SetLocalEulerAngles({0, 0, 0});
    SceneObject& outline = Pinned("Outline", hand.GetTransform(), {0.4f, 1.0f}, {0, 8},
                                  {kHandSize + 24, kHandSize + 24}, {0.4f, 1.0f});
    auto& outlineImage = outline.AddComponent<engine::Image>();
    outlineImage.sprite = engine::Sprite::FromIcon(engine::UiIcon::Hand);
    outlineImage.preserveAspect = true;
    outlineImage.color = Color::FromHex("#26324A");
    outlineImage.raycastTarget = false;
    SceneObject& fill =
        Pinned("Fill", hand.GetTransform(), {0.4f, 1.0f}, {0, 0}, {kHandSize, kHandSize}, {0.4f, 1.0f});
    auto& fillImage = fill.AddComponent<engine::Image>();
    fillImage.sprite = engine::Sprite::FromIcon(engine::UiIcon::Hand);
    fillImage.preserveAspect = true;
    fillImage.color = Color::White();
    fillImage.raycastTarget = false;
    tutorial.Hand = *hand.GetComponent<engine::UiRect>();

    objects.tutorialCanvas = tutorial;
}
