// The won-cosmetic popup.
#include "game/progression/SkinClaimedView.h"

#include "game/services/Localiser.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

// Fills a popup for one won cosmetic and shows it; Next then runs the stored callback and hides
// the popup, and OnHidden stops the shine. The callback is replaced by each Render and taken out
// when it is used.
void SkinClaimedView::Render(LocalisationKey titleKey, CosmeticType type, int id,
                             std::function<void()> onCloseTapped) {
    _onCloseTapped = std::move(onCloseTapped);
    if (Title)
        Title->text = Localiser::Get(titleKey);
    // An item without a picture gives an empty sprite, which also clears the picture of an earlier
    // Render.
    if (Image)
        Image->sprite = CosmeticSpriteHelper.Get(type, id).value_or(engine::Sprite{});
    if (UnlockInfo) {
        switch (type) {
        case CosmeticType::money:
            UnlockInfo->text = Localiser::Get(LocalisationKey::NEW_BANKNOTES_UNLOCKED);
            break;
        case CosmeticType::environment:
            UnlockInfo->text = Localiser::Get(LocalisationKey::NEW_ENVIRONMENT_UNLOCKED);
            break;
        case CosmeticType::cash_register:
            UnlockInfo->text = Localiser::Get(LocalisationKey::NEW_CASH_REGISTER_UNLOCKED);
            break;
        case CosmeticType::undefined:
            break;
        }
    }
    // The turn loops without end, so a Render while it is still active must not stack a second
    // turn on the same transform.
    if (Shine && !_shineTween.IsActive()) {
        // Each half turn goes on from where the last one ended.
        _shineTween = engine::tween::RotateLocal(Shine->GetTransform(), {0, 0, -180}, ShineHalfTurnSeconds,
                                                 engine::RotateMode::LocalAxisAdd)
                          .SetEase(engine::Ease::Linear)
                          .SetLoops(-1, engine::LoopType::Incremental);
    }
    Show();
}

void SkinClaimedView::HandleNextTapped() {
    if (!IsShown())
        return;
    // Taking the callback out first means a further tap before the popup counts as hidden finds
    // nothing to call.
    if (std::function<void()> callback = std::exchange(_onCloseTapped, nullptr))
        callback();
    Hide();
}

void SkinClaimedView::OnHidden() {
    // An endless loop never finishes by itself; once it is killed, the next Render finds it
    // inactive and starts a new one.
    _shineTween.Kill();
}
