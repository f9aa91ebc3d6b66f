// A grid cell of the cosmetics shop.
#include "game/progression/StoreItem.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

// Dresses a grid cell by putting one of three plate looks on its button's image, where the latest
// call wins. SetUnlocked must therefore come before SetSelected, or the enabled plate covers the
// selected one. IsUnlocked also decides whether a tap is passed on.
void StoreItem::Apply(const PlateLook& look) {
    if (button)
        if (auto* plate = button->GetComponent<engine::Image>())
            look.ApplyTo(*plate);
}

void StoreItem::SetUnlocked() {
    IsUnlocked = true;
    if (icon) {
        // The picture is requested only while the icon is empty, so repeated unlocks do not ask
        // for it again.
        if (_picture && icon->sprite.IsEmpty())
            icon->sprite = _picture();
        icon->GetSceneObject().SetActive(true);
    }
    if (questionMark)
        questionMark->SetActive(false);
    Apply(enabledSprite);
}

void StoreItem::SetSelected() {
    _selected = true;
    Apply(selectedSprite);
}

// Changes the plate alone and neither flag, so a locked cell that is lit still ignores taps.
void StoreItem::SetHighlight(bool on) {
    Apply(on ? enabledSprite : disabledSprite);
}

void StoreItem::Deselect() {
    _selected = false;
    if (IsUnlocked)
        Apply(enabledSprite);
}

void StoreItem::HandleClick() {
    if (IsUnlocked)
        onClick.Invoke(*this);
}
