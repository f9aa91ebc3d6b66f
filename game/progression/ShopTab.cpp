// A tab of the cosmetics shop.
#include "game/progression/ShopTab.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

// Stores the choice and dresses this tab alone, so the caller has to clear the previously chosen
// one; the plate is the Image on the button's own object.
void ShopTab::SetChosen(bool chosen) {
    _chosen = chosen;
    if (icon)
        icon->color = chosen ? engine::Color::White() : engine::Color::Black();
    if (_button)
        if (auto* plate = _button->GetComponent<engine::Image>())
            (chosen ? enableSprite : disableSprite).ApplyTo(*plate);
}
