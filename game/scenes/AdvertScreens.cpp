// The house adverts' screens, in the interface's colours.
#include "game/scenes/AdvertScreens.h"

#include "game/scenes/UiElements.h"
#include "game/services/Localiser.h"
#include "game/ui/AdPlaceholderPresenter.h"
#include "game/ui/BannerWhitePanelAdjuster.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

using namespace level_ui;
using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::UiIcon;

// Builds the canvas from the top down and hands the presenter each part it drives: the banner, the
// screen, its two texts, the countdown and the close button. The presenter sits on the canvas
// object itself, so it belongs to the same object tree as the parts it refers to.
void BuildAdvertScreens() {
    SceneObject& canvasObject = engine::CreateObject("AdvertCanvas");
    // Must stay higher than the sort order of the other canvases, or their elements would cover
    // the adverts.
    canvasObject.AddComponent<engine::Canvas>().sortOrder = 100;
    Transform& canvas = canvasObject.GetTransform();
    auto& presenter = canvasObject.AddComponent<AdPlaceholderPresenter>();

    // The house banner in the banner strip.
    SceneObject& banner =
        Element("HouseBanner", canvas, kBottom, {0, 0}, {1080, BannerWhitePanelAdjuster::BannerHeight()});
    // The plate takes no touches, so it doesn't block what lies beneath it.
    AddImage(banner, Color::FromHex("#FFE3A3")).raycastTarget = false;
    Icon("Coin", banner.GetTransform(), UiIcon::Coin, {-400, 0}, 96);
    SceneObject& bannerText = Element("Text", banner.GetTransform(), kCentre, {60, 0}, {760, 110});
    AddLabel(bannerText, Localiser::Get(LocalisationKey::HOUSE_BANNER), 48, kNavy);
    presenter.banner = banner;

    // The full-screen placeholder, which swallows every touch while it is up.
    SceneObject& screen = Stretch("AdvertScreen", canvas);
    // Unlike the banner's plate, this image keeps its raycastTarget, which is how it catches the
    // touches.
    AddImage(screen, Color::FromHex("#141B2BF2"));
    Icon("Coin", screen.GetTransform(), UiIcon::Coin, {0, 330}, 200);
    SceneObject& title = Element("Title", screen.GetTransform(), kCentre, {0, 160}, {900, 140});
    // Title, subtitle and countdown get no wording here; their labels go to the presenter.
    presenter.title = AddLabel(title, "", 72, kWhite);
    SceneObject& subtitle = Element("Subtitle", screen.GetTransform(), kCentre, {0, 60}, {860, 80});
    presenter.subtitle = AddLabel(subtitle, "", 44, kGrey, engine::FontStyle::Regular);
    SceneObject& count = Element("Countdown", screen.GetTransform(), kCentre, {0, -160}, {260, 260});
    // A corner radius of 130 is half the 260 side, which makes the square a disc; the close button
    // does the same with 65 on 130.
    AddImage(count, kOrange, 130).raycastTarget = false;
    presenter.countdown = FillLabel("Seconds", count.GetTransform(), 140, kWhite, 20);
    SceneObject& close = Element("Close", screen.GetTransform(), kTopRight, {-40, -60}, {130, 130});
    engine::Button& closeButton = RoundButton(close, kPink, 65);
    Icon("Cross", close.GetTransform(), UiIcon::Cross, {0, 0}, 70);
    // The lambda keeps a reference to the presenter, so the presenter must exist for as long as
    // the button can be clicked.
    closeButton.onClick.AddListener(presenter, [&presenter] { presenter.HandleCloseTapped(); });
    presenter.closeButton = closeButton;
    presenter.screen = screen;
}
