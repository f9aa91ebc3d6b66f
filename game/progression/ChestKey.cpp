// One key icon of the chest key counter.
#include "game/progression/ChestKey.h"

#include "platform/ui/Image.h"

// Switches a key icon between its original look and its disabled look. Awake, Enable and Disable
// all call Remember first, because the original look must be read before Disable overwrites it.
void ChestKey::Awake() {
    Remember();
}

void ChestKey::Remember() {
    // Without an image nothing is marked as remembered, so a later call tries again.
    if (_remembered || !image)
        return;
    _remembered = true;
    _enabledSprite = image->sprite;
    _enabledColor = image->color;
}

void ChestKey::Enable() {
    Remember();
    _enabled = true;
    if (!image)
        return;
    image->sprite = _enabledSprite;
    image->color = _enabledColor;
}

void ChestKey::Disable() {
    Remember();
    _enabled = false;
    if (!image)
        return;
    if (!disabledSprite.IsEmpty())
        image->sprite = disabledSprite;
    image->color = disabledColor;
}
