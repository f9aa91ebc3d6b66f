// PlateLook: one look of a button's plate — its sprite (none for a flat rounded plate) and its colour.
// Items and tabs switch between a few of these.
#pragma once

#include "platform/engine/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

struct PlateLook {
    engine::Sprite sprite;
    engine::Color color = engine::Color::White();

    void ApplyTo(engine::Image& image) const {
        image.sprite = sprite;
        image.color = color;
    }
    friend bool operator==(const PlateLook&, const PlateLook&) = default;
};
