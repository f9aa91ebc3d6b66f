// One switch of the settings panel.
#include "game/ui/SettingsConfigButton.h"

#include "game/services/Localiser.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

// Draws the switch from the flag passed in and stores nothing, so the owner must call it again
// after each change.
void SettingsConfigButton::UpdateState(bool enabled) {
    if (toggleIcon) {
        toggleIcon->sprite = enabled ? enabledSprite : disabledSprite;
        toggleIcon->color = enabled ? enabledColor : disabledColor;
    }
    if (text)
        text->text = Localiser::Get(enabled ? LocalisationKey::ON : LocalisationKey::OFF);
    // With only the enabled icon set, switching off leaves that icon showing.
    const engine::Sprite& iconSprite = enabled ? enabledIconSprite : disabledIconSprite;
    if (icon && !iconSprite.IsEmpty())
        icon->sprite = iconSprite;
}
