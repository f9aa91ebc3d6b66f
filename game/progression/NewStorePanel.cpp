// The new-store announcement.
#include "game/progression/NewStorePanel.h"

#include "game/services/Localiser.h"
#include "game/ui/ShineTurn.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTweens.h"

// Announces a new store: Show makes the panel transparent, fills its texts and fades it in, and a
// tap on Next waits CloseDelay, runs the stored callback and fades the panel out. The button's
// interactable flag links the two, since a tap clears it and the next Show sets it again.
// References that are not wired are skipped, and without a canvas group the panel is switched off
// at once instead of fading.
void NewStorePanel::Awake() {
    if (shine1)
        TurnShineForever(shine1->GetTransform(), ShineHalfTurnSeconds);
    if (unlockedCategoryBody)
        unlockedCategoryBody->lineSpacing = BodyLineSpacing;
}

void NewStorePanel::Show(std::function<void()> onClosed) {
    if (canvasGroup)
        canvasGroup->alpha = 0;
    _onClosed = std::move(onClosed);
    if (unlockedCategoryBody)
        unlockedCategoryBody->text = Localiser::Get(LocalisationKey::NEW_STORE_POPUP_BODY);
    if (title)
        title->text = Localiser::Get(LocalisationKey::UNLOCKED_POPUP_TITLE);
    if (newStore)
        newStore->text = Localiser::Get(LocalisationKey::NEW_STORE);
    if (btnText)
        btnText->text = Localiser::Get(LocalisationKey::NEXT);
    GetSceneObject().SetActive(true);
    if (canvasGroup) {
        // A fade-out still running from an earlier close would pull alpha back to 0 and then
        // deactivate the panel, so it is dropped before the fade-in starts.
        engine::tween::Kill(*canvasGroup);
        canvasGroup->interactable = true;
        canvasGroup->blocksRaycasts = true;
        engine::tween::Fade(*canvasGroup, 1, FadeDuration);
    }
    if (nextButton)
        nextButton->interactable = true;
}

void NewStorePanel::HandleNextTapped() {
    // One close per Show, however often Next is tapped.
    if (nextButton) {
        if (!nextButton->interactable)
            return;
        nextButton->interactable = false;
    }
    engine::tween::DelayedCall(*this, CloseDelay, [this] {
        // The callback is emptied before it is called, so even without a wired button, where every
        // tap starts its own delay, it runs once. It runs before the fade-out begins, while the
        // panel is still fully visible.
        if (auto onClosed = std::exchange(_onClosed, {}))
            onClosed();
        if (!canvasGroup) {
            GetSceneObject().SetActive(false);
            return;
        }
        engine::tween::Fade(*canvasGroup, 0, FadeDuration).OnComplete([this] {
            GetSceneObject().SetActive(false);
        });
    });
}
