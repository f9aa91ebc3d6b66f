// The building blocks of the level scene's interface, laid out on the 1080 × 1920 portrait reference
// canvas: the palette, the edge anchors, and helpers that make elements, labels, icons, buttons and popups.
// Shared by every file that builds a part of the level interface.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"

#include <optional>
#include <string>

namespace level_ui {

// [SECTION] Palette
// White text on every plate colour reads at 4.5 : 1 or better.
inline const engine::Color kNavy = engine::Color::FromHex("#26324A");
// Nearly opaque: the floor's seams behind a pill would otherwise show through its text like a strike-through.
inline const engine::Color kPlate = engine::Color::FromHex("#26324AF0");
inline const engine::Color kDim = engine::Color::FromHex("#141B2B99");
inline const engine::Color kCard = engine::Color::FromHex("#FFF8EE");
inline const engine::Color kOrange = engine::Color::FromHex("#C74F00");
inline const engine::Color kGold = engine::Color::FromHex("#F7B500");
inline const engine::Color kGreen = engine::Color::FromHex("#2A844A");
inline const engine::Color kBlue = engine::Color::FromHex("#076BFF");
inline const engine::Color kPink = engine::Color::FromHex("#E80042");
inline const engine::Color kGrey = engine::Color::FromHex("#6D7488");
inline const engine::Color kWhite = engine::Color::White();
inline const engine::Color kClear{1, 1, 1, 0};

// Anchor points of the canvas's edges.
inline constexpr engine::Vector2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
inline constexpr engine::Vector2 kLeft{0, 0.5f}, kCentre{0.5f, 0.5f}, kRight{1, 0.5f};
inline constexpr engine::Vector2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};

// [SECTION] Element helpers

// An element pinned to one anchor point, its pivot at that same point unless given.
engine::SceneObject& Element(const char* name, engine::Transform& parent, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size,
                             std::optional<engine::Vector2> pivot = std::nullopt);
// An element filling its parent.
engine::SceneObject& Stretch(const char* name, engine::Transform& parent, float inset = 0);
engine::Image& AddImage(engine::SceneObject& object, engine::Color color, float cornerRadius = 0,
                        engine::UiIcon icon = engine::UiIcon::None);
engine::Label& AddLabel(engine::SceneObject& object, std::string text, float fontSize, engine::Color color,
                        engine::FontStyle style = engine::FontStyle::Bold);
// A label filling its parent, inset by `inset`.
// Keeps the label on one line: a text too long for its rectangle shrinks (down to half size) instead of
// wrapping (pills, buttons, prompts).
engine::Label& OneLine(engine::Label& label);
engine::Label& FillLabel(const char* name, engine::Transform& parent, float fontSize, engine::Color color,
                         float inset = 8);
// An icon centred in its parent; it never takes a touch.
engine::Image& Icon(const char* name, engine::Transform& parent, engine::UiIcon icon,
                    engine::Vector2 position, float size, engine::Color color = kWhite);
// A rounded button: its plate catches the touches.
engine::Button& RoundButton(engine::SceneObject& object, engine::Color color, float cornerRadius);
// The round close button at a card's top-right corner.
engine::Button& CloseButton(engine::SceneObject& card);
// One coin of a money flight (UIMoneyPool's icon template).
engine::SceneObject& MoneyFlightIcon(engine::Transform& parent);

// A popup: a dimmed full-screen back that swallows touches, and a card in the middle. Starts hidden.
template <class Popup>
Popup& MakePopup(const char* name, engine::Transform& parent, engine::Vector2 cardSize,
                 engine::SceneObject*& card) {
    engine::SceneObject& root = Stretch(name, parent);
    AddImage(root, kDim);
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    Popup& popup = root.AddComponent<Popup>();
    card = &Element("Card", root.GetTransform(), kCentre, {0, 0}, cardSize);
    AddImage(*card, kCard, 56);
    root.SetActive(false);
    return popup;
}

} // namespace level_ui
