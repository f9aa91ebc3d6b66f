// The event panel in a festive red, under the HUD's balance at the menu's left.
#include "game/scenes/EventUi.h"

#include "game/liveops/EventProcessor.h"
#include "game/liveops/EventProgressionAnnouncedView.h"
#include "game/liveops/EventProgressionStartedView.h"
#include "game/liveops/EventProgressionView.h"
#include "game/liveops/EventStepView.h"
#include "game/money/UIMoneyPool.h"
#include "game/scenes/LevelSceneObjects.h"
#include "game/scenes/UiElements.h"
#include "game/ui/UIController.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiIcons.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

using namespace level_ui;
using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::UiIcon;
using engine::Vector2;

namespace {

const Color kEventRed = Color::FromHex("#B3152B");
const Color kEventDark = Color::FromHex("#6E0A18");
const Color kTrack = Color::FromHex("#00000066");

constexpr Vector2 kPanelSize{580, 330};
constexpr float kAnnouncedHeight = 190;
// The bar's full width, from its left end; the last marker sits at its right end.
constexpr float kBarWidth = 420;
constexpr float kBarHeight = 26;
constexpr float kDisc = 96;

// An icon painted in one colour, for sprites whose own colour shows under a white tint (the markers'
// discs, the cash reward's banknote); a black tint still makes a silhouette of it.
// Made once per run, painted when first shown.
engine::Sprite Painted(UiIcon icon, Color color) {
    static std::map<std::tuple<UiIcon, float, float, float>, engine::Sprite> made;
    auto& sprite = made[{icon, color.r, color.g, color.b}];
    if (!sprite.IsEmpty())
        return sprite;
    constexpr int kPixels = 128;
    sprite = engine::Sprite::FromTexture(engine::Texture::CreatePainted(kPixels, kPixels, [icon, color] {
        std::vector<std::uint8_t> rgba;
        engine::UiIcons::Rasterize(icon, kPixels, rgba);
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
            rgba[i] = static_cast<std::uint8_t>(color.r * 255 + 0.5f);
            rgba[i + 1] = static_cast<std::uint8_t>(color.g * 255 + 0.5f);
            rgba[i + 2] = static_cast<std::uint8_t>(color.b * 255 + 0.5f);
        }
        return rgba;
    }));
    return sprite;
}

engine::Label& LeftLabel(const char* name, Transform& parent, Vector2 position, Vector2 size, float fontSize,
                         Color color) {
    SceneObject& object = Element(name, parent, kTopLeft, position, size);
    engine::Label& label = OneLine(AddLabel(object, "", fontSize, color));
    label.alignment = engine::TextAlignment::Left;
    return label;
}

void BuildAnnounced(Transform& panel, EventProgressionView& view) {
    SceneObject& object = Element("Announced", panel, kTopLeft, {0, 0}, {kPanelSize.x, kAnnouncedHeight});
    // The plates take the touches that land on the panel, so none falls through to the tap-to-play area.
    AddImage(object, kEventRed, 40);
    auto& announced = object.AddComponent<EventProgressionAnnouncedView>();
    Icon("Star", object.GetTransform(), UiIcon::Star, {-220, 30}, 70, kGold);
    announced.Title = LeftLabel("Title", object.GetTransform(), {110, -24}, {440, 64}, 46, kGold);
    announced.Body = LeftLabel("Body", object.GetTransform(), {110, -100}, {440, 60}, 42, kWhite);
    view.Announced = announced;
}

EventStepView& BuildMarker(Transform& markers, const engine::Sprite& claimed,
                           const engine::Sprite& unclaimed) {
    SceneObject& object = Element("Step", markers, kLeft, {0, 0}, {kDisc, kDisc}, kCentre);
    auto& step = object.AddComponent<EventStepView>();
    step.ClaimedBackground = claimed;
    step.UnclaimedBackground = unclaimed;
    step.Banknote = Painted(UiIcon::Banknote, kGreen);
    step.Money = engine::Sprite::FromIcon(UiIcon::Banknote);
    step.Environment = engine::Sprite::FromIcon(UiIcon::Floor);
    step.Register = engine::Sprite::FromIcon(UiIcon::Drawer);
    Transform& t = object.GetTransform();

    // The notch on the bar under the disc.
    SceneObject& notch = Element("Bar", t, kCentre, {0, 0}, {8, kBarHeight + 16});
    step.Bar = AddImage(notch, kEventDark, 4);
    step.Bar->raycastTarget = false;
    SceneObject& disc = Stretch("Background", t);
    step.Background = AddImage(disc, kWhite);
    step.Background->sprite = unclaimed;
    step.Background->raycastTarget = false;
    step.Icon = Icon("Icon", t, UiIcon::Banknote, {0, 0}, 62);
    // The reward above the disc, the target below it; a step ready to claim shows its button there instead.
    SceneObject& description = Element("Description", t, kTop, {0, 40}, {150, 36});
    step.Description = OneLine(AddLabel(description, "", 30, kWhite));
    SceneObject& target = Element("Target", t, kBottom, {0, -40}, {150, 36});
    step.Target = OneLine(AddLabel(target, "", 30, kGold));
    SceneObject& claim = Element("ClaimButton", t, kBottom, {0, -50}, {118, 50});
    step.ClaimButton = RoundButton(claim, kGreen, 25);
    step.ClaimLabel = OneLine(FillLabel("Text", claim.GetTransform(), 30, kWhite, 6));
    step.ClaimButton->onClick.AddListener(step, [&step] { step.HandleClaimTapped(); });
    claim.SetActive(false);
    return step;
}

void BuildStarted(Transform& panel, EventProgressionView& view, UIMoneyPool* pool, UIController& ui) {
    SceneObject& object = Element("Started", panel, kTopLeft, {0, 0}, kPanelSize);
    AddImage(object, kEventRed, 40);
    auto& group = object.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    auto& started = object.AddComponent<EventProgressionStartedView>();
    Transform& t = object.GetTransform();
    started.Title = LeftLabel("Title", t, {28, -14}, {340, 60}, 44, kGold);
    // The time left on a dark pill at the top-right.
    SceneObject& time = Element("RemainingTime", t, kTopRight, {-22, -16}, {170, 56});
    AddImage(time, kEventDark, 28).raycastTarget = false;
    started.RemainingTime = OneLine(FillLabel("Text", time.GetTransform(), 34, kWhite, 6));
    started.Criteria = LeftLabel("Criteria", t, {28, -76}, {524, 42}, 30, kWhite);
    started.TotalAmount = ui.moneyText;
    started.MoneyPool = pool;

    SceneObject& track = Element("Track", t, kTopLeft, {50, -197}, {kBarWidth, kBarHeight});
    AddImage(track, kTrack, kBarHeight / 2).raycastTarget = false;
    SceneObject& fill = Element("FilledBar", track.GetTransform(), kLeft, {0, 0}, {kBarWidth, kBarHeight});
    AddImage(fill, kGold, kBarHeight / 2).raycastTarget = false;
    started.FilledBar = fill.GetComponent<engine::UiRect>();

    // The markers are placed along the bar from its left end by their targets.
    SceneObject& markers = Element("Steps", track.GetTransform(), kLeft, {0, 0}, {kBarWidth, kBarHeight});
    // Light discs: the green banknote and the black silhouettes read on both.
    const engine::Sprite claimed = Painted(UiIcon::Circle, kGold);
    const engine::Sprite unclaimed = Painted(UiIcon::Circle, kCard);
    for (int i = 0; i < 3; ++i)
        started.Steps.emplace_back(BuildMarker(markers.GetTransform(), claimed, unclaimed));
    object.SetActive(false);
    view.Started = started;
}

} // namespace

void BuildEventUi(UIController& ui, LevelSceneObjects& objects) {
    if (!ui.menuPanel)
        return;
    // Under the balance and the day's markers, above the store upgrade button.
    SceneObject& root = Element("EventPanel", ui.menuPanel->GetTransform(), kTopLeft, {28, -236}, kPanelSize);
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    auto& view = root.AddComponent<EventProgressionView>();
    BuildAnnounced(root.GetTransform(), view);
    BuildStarted(root.GetTransform(), view, engine::World::Get().FindObjectOfType<UIMoneyPool>(), ui);
    root.SetActive(false);
    ui.eventProgressionView = view;

    auto& processor = ui.mainMenu->GetSceneObject().AddComponent<EventProcessor>();
    processor.uiController = ui;
    processor.eventProgressionView = view;
    processor.cosmeticShopHelper = objects.cosmeticShopHelper;
    processor.skinClaimedView = ui.skinClaimedView;
}
