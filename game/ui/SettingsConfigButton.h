// SettingsConfigButton: one switch of the settings panel: its toggle picture, an optional icon and an
// "ON"/"OFF" text drawn from the state it is given.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Image;
class Label;
} // namespace engine

class SettingsConfigButton : public engine::Component {
public:
    engine::Ref<engine::Image> toggleIcon;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Label> text;
    engine::Sprite enabledSprite;
    engine::Sprite disabledSprite;
    // Optional: an empty sprite leaves the icon as it is.
    engine::Sprite enabledIconSprite;
    engine::Sprite disabledIconSprite;
    // Tints of the toggle for either state (the sprites are white built-in shapes in our scenes).
    engine::Color enabledColor = engine::Color::White();
    engine::Color disabledColor = engine::Color::White();

    void UpdateState(bool enabled);
};
