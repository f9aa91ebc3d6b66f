// The career button, its popup and the processor, in the level interface's bright rounded look.
#include "game/scenes/CareerUi.h"

#include "game/progression/CareerRankRowView.h"
#include "game/progression/CareerUpgradeButtonView.h"
#include "game/progression/CareerUpgradePopupView.h"
#include "game/progression/CareerUpgradeProcessor.h"
#include "game/scenes/UiElements.h"
#include "game/ui/FadeInOutBehaviour.h"
#include "game/ui/UIController.h"
#include "platform/ui/UiRect.h"

using namespace level_ui;
using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::UiIcon;

namespace {

const Color kCareerGreen = Color::FromHex("#2FA65A");
const Color kCareerTop = Color::FromHex("#1F7F43");
const Color kRowPlate = Color::FromHex("#34425F");

CareerUpgradeButtonView& BuildButton(Transform& menu, UIController& ui) {
    // Under the store upgrade button, on the left edge.
    SceneObject& object = Element("UpgradeCareerButton", menu, kLeft, {28, 30}, {240, 220});
    engine::Button& button = RoundButton(object, kCareerGreen, 44);
    auto& view = object.AddComponent<CareerUpgradeButtonView>();
    view.Button = button;

    // The top strip with the caption is a button of its own, enabled with the rest.
    SceneObject& top = Element("Top", object.GetTransform(), kTop, {0, 0}, {240, 62});
    view.ButtonTop = RoundButton(top, kCareerTop, 30);
    view.Title = FillLabel("Title", top.GetTransform(), 34, kWhite, 6);
    Icon("Star", object.GetTransform(), UiIcon::Star, {0, 22}, 58, kGold);
    SceneObject& rank = Element("Rank", object.GetTransform(), kCentre, {0, -30}, {224, 46});
    view.Rank = AddLabel(rank, "", 34, kWhite);
    SceneObject& value = Element("Value", object.GetTransform(), kBottom, {0, 10}, {224, 52});
    view.Value = AddLabel(value, "", 38, kWhite);
    view.Value->sprites = {engine::Sprite::FromIcon(UiIcon::Coin)};
    button.onClick.AddListener(view, [&view] { view.HandleTapped(); });
    view.ButtonTop->onClick.AddListener(view, [&view] { view.HandleTapped(); });

    auto& group = object.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    ui.upgradeCareerButton = object.AddComponent<FadeInOutBehaviour>();
    object.SetActive(false);
    return view;
}

// A row: a plate with the rank's disc (gold and filled once reached, a white ring before) and the
// description beside it.
CareerRankRowView& BuildRow(Transform& card, float y) {
    SceneObject& row = Element("Row", card, kCentre, {0, y}, {660, 124});
    AddImage(row, kRowPlate, 36).raycastTarget = false;
    auto& view = row.AddComponent<CareerRankRowView>();
    SceneObject& disc = Element("RankDisc", row.GetTransform(), kLeft, {18, 0}, {100, 100});
    view.RankBackground = AddImage(disc, kWhite, 0, UiIcon::Ring);
    view.RankBackground->raycastTarget = false;
    view.Highlighted = engine::Sprite::FromIcon(UiIcon::Circle);
    view.NotHighlighted = engine::Sprite::FromIcon(UiIcon::Ring);
    view.Rank = FillLabel("Rank", disc.GetTransform(), 46, kWhite, 10);
    SceneObject& text = Element("Description", row.GetTransform(), kLeft, {144, 0}, {490, 96});
    view.Description = AddLabel(text, "", 46, kWhite);
    view.Description->alignment = engine::TextAlignment::Left;
    return view;
}

CareerUpgradePopupView& BuildPopup(Transform& canvas) {
    SceneObject* card = nullptr;
    auto& popup = MakePopup<CareerUpgradePopupView>("CareerPopup", canvas, {780, 1140}, card);
    // A dark card: white descriptions of the ranks not reached yet read on it, the reached ones light up.
    card->GetComponent<engine::Image>()->color = kNavy;
    SceneObject& title = Element("Title", card->GetTransform(), kTop, {0, -36}, {700, 100});
    popup.Title = AddLabel(title, "", 70, kGold);
    // Bottom to top.
    for (int i = 0; i < CareerUpgradePopupView::RowCount; ++i)
        popup.Rows.emplace_back(BuildRow(card->GetTransform(), -230.0f + 142.0f * static_cast<float>(i)));
    SceneObject& ok = Element("OkButton", card->GetTransform(), kBottom, {0, 44}, {420, 124});
    engine::Button& okButton = RoundButton(ok, kGreen, 62);
    popup.OK = FillLabel("Text", ok.GetTransform(), 56, kWhite, 12);
    popup.OKButton = okButton;
    okButton.onClick.AddListener(popup, [&popup] { popup.OnOKTapped(); });
    return popup;
}

} // namespace

void BuildCareerUi(Transform& canvas, UIController& ui) {
    CareerUpgradeButtonView& button = BuildButton(ui.menuPanel->GetTransform(), ui);
    CareerUpgradePopupView& popup = BuildPopup(canvas);
    auto& processor = ui.mainMenu->GetSceneObject().AddComponent<CareerUpgradeProcessor>();
    processor.UpgradeButtonView = button;
    processor.CareerUpgradePopupView = popup;
    processor.CurrentMoneyLabel = ui.moneyText;
    processor.MainPanel = ui.mainMenu;
}
