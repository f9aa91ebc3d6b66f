// The VIP offer: a dark card with a gold trim and a crown, the sale's potential revenue by the coin, and
// the two answers, "Serve" (gold, with the video sign) and "No, thanks".
#include "game/scenes/VipUi.h"

#include "game/modes/VIPCustomerPanel.h"
#include "game/scenes/UiElements.h"
#include "game/ui/UIController.h"

using namespace level_ui;
using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::UiIcon;

namespace {

const Color kVipCard = Color::FromHex("#1C2133");
const Color kVipTrim = Color::FromHex("#F7C948");
const Color kVipPlate = Color::FromHex("#2C3350");

} // namespace

void BuildVIPCustomerPanel(Transform& canvas, UIController& ui) {
    SceneObject& root = Stretch("VIPCustomerPanel", canvas);
    AddImage(root, kDim);
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    auto& panel = root.AddComponent<VIPCustomerPanel>();

    // The gold trim is a slightly larger gold card behind the dark one.
    SceneObject& trim = Element("Trim", root.GetTransform(), kCentre, {0, 0}, {812, 872});
    AddImage(trim, kVipTrim, 64).raycastTarget = false;
    SceneObject& card = Element("Card", trim.GetTransform(), kCentre, {0, 0}, {792, 852});
    AddImage(card, kVipCard, 56);
    Transform& c = card.GetTransform();
    Icon("Crown", c, UiIcon::Crown, {0, 420}, 230, kVipTrim);

    SceneObject& title = Element("Title", c, kTop, {0, -110}, {700, 110});
    panel.TitleLabel = AddLabel(title, "", 78, kVipTrim);

    // The potential revenue by the coin.
    SceneObject& revenue = Element("Revenue", c, kCentre, {0, 90}, {560, 190});
    AddImage(revenue, kVipPlate, 95).raycastTarget = false;
    Icon("Coin", revenue.GetTransform(), UiIcon::Coin, {-170, 0}, 130);
    SceneObject& amount = Element("Amount", revenue.GetTransform(), kCentre, {60, 0}, {330, 150});
    panel.PotentialRevenue = AddLabel(amount, "", 110, kWhite);

    // The answers, shown after the delay.
    SceneObject& options = Element("Options", c, kBottom, {0, 40}, {792, 330});
    auto& optionsGroup = options.AddComponent<engine::CanvasGroup>();
    optionsGroup.alpha = 0;
    optionsGroup.interactable = false;
    optionsGroup.blocksRaycasts = false;
    panel.Options = optionsGroup;

    SceneObject& serve = Element("Serve", options.GetTransform(), kTop, {0, 0}, {560, 150});
    engine::Button& serveButton = RoundButton(serve, kVipTrim, 75);
    Icon("Video", serve.GetTransform(), UiIcon::Video, {-185, 0}, 96, kVipCard);
    SceneObject& serveText = Element("Text", serve.GetTransform(), kCentre, {50, 0}, {380, 120});
    panel.AcceptLabel = AddLabel(serveText, "", 66, kVipCard);
    serveButton.onClick.AddListener(panel, [&panel] { panel.HandleAcceptTapped(); });
    panel.AcceptButton = serveButton;

    SceneObject& reject = Element("Reject", options.GetTransform(), kBottom, {0, 20}, {440, 110});
    engine::Button& rejectButton = RoundButton(reject, kVipPlate, 55);
    panel.RejectLabel = FillLabel("Text", reject.GetTransform(), 48, Color::FromHex("#C9CEDB"), 12);
    rejectButton.onClick.AddListener(panel, [&panel] { panel.HandleRejectTapped(); });
    panel.RejectButton = rejectButton;

    root.SetActive(false);
    ui.vipCustomerPanel = panel;
}
