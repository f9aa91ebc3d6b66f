// The level interface's building blocks.
#include "game/scenes/UiElements.h"

namespace level_ui {

using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::UiIcon;
using engine::Vector2;

// An element pinned to one anchor point, its pivot at that same point unless given.
SceneObject& Element(const char* name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                     std::optional<Vector2> pivot) {
    SceneObject& object = engine::CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::UiRect>();
    rect.SetAnchors(anchor, anchor);
    rect.pivot = pivot.value_or(anchor);
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return object;
}

// An element filling its parent.
SceneObject& Stretch(const char* name, Transform& parent, float inset) {
    SceneObject& object = engine::CreateObject(name, &parent);
    object.AddComponent<engine::UiRect>().StretchToParent(inset);
    return object;
}

engine::Image& AddImage(SceneObject& object, Color color, float cornerRadius, UiIcon icon) {
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    if (icon != UiIcon::None) {
        image.sprite = engine::Sprite::FromIcon(icon);
        image.preserveAspect = true;
    }
    return image;
}

engine::Label& AddLabel(SceneObject& object, std::string text, float fontSize, Color color,
                        engine::FontStyle style) {
    auto& label = object.AddComponent<engine::Label>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.fontStyle = style;
    label.sizing = engine::TextSizing::AutoFit;
    label.fontSizeMin = fontSize * 0.5f;
    label.fontSizeMax = fontSize;
    return label;
}

// A label filling its parent, inset by `inset`.
engine::Label& OneLine(engine::Label& label) {
    label.wrap = engine::TextWrap::NoWrap;
    return label;
}

engine::Label& FillLabel(const char* name, Transform& parent, float fontSize, Color color, float inset) {
    return AddLabel(Stretch(name, parent, inset), "", fontSize, color);
}

// An icon centred in its parent.
engine::Image& Icon(const char* name, Transform& parent, UiIcon icon, Vector2 position, float size,
                    Color color) {
    engine::Image& image = AddImage(Element(name, parent, kCentre, position, {size, size}), color, 0, icon);
    image.raycastTarget = false;
    return image;
}

// A rounded button: its plate catches the touches.
engine::Button& RoundButton(SceneObject& object, Color color, float cornerRadius) {
    AddImage(object, color, cornerRadius);
    return object.AddComponent<engine::Button>();
}

// The round close button at a card's top-right corner.
engine::Button& CloseButton(SceneObject& card) {
    SceneObject& object = Element("Close", card.GetTransform(), kTopRight, {20, 20}, {120, 120}, kCentre);
    engine::Button& button = RoundButton(object, kPink, 60);
    Icon("Cross", object.GetTransform(), UiIcon::Cross, {0, 0}, 64);
    return button;
}

// One coin of a money flight.
SceneObject& MoneyFlightIcon(Transform& parent) {
    SceneObject& icon = Element("MoneyIcon", parent, kCentre, {0, 0}, {64, 64});
    AddImage(icon, kWhite, 0, UiIcon::Coin).raycastTarget = false;
    return icon;
}

} // namespace level_ui
