// The new-category panel.
#include "game/progression/UnlockedNewItemPanel.h"

#include "game/services/Localiser.h"
#include "game/ui/CategoryPictures.h"
#include "game/ui/PanelFade.h"
#include "game/ui/ShineTurn.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTweens.h"

#include <algorithm>
#include <cctype>

void UnlockedNewItemPanel::Start() {
    StartDecorations();
}

void UnlockedNewItemPanel::StartDecorations() {
    // Both Start and Render come here, in either order, and the flag keeps a second endless turn
    // from being started on the same shine.
    if (_decorating)
        return;
    _decorating = true;
    if (shine1)
        TurnShineForever(shine1->GetTransform(), 4.0f);
    if (unlockedCategoryBody)
        unlockedCategoryBody->lineSpacing = BodyLineSpacing;
}

// Can be called again on a panel that is already showing or closing: it resets the closing state,
// takes the new callback and enables the button again before fading in.
void UnlockedNewItemPanel::Render(const UnlockCategoryData& data, Callback onClosed) {
    // A close still waiting from an earlier Next would otherwise shut the newly rendered panel.
    _close.Kill();
    _closing = false;
    if (image)
        image->sprite = CategoryPictures::Picture(data.category);
    PanelFade::Prepare(canvasGroup.Get());
    _onClosed = std::move(onClosed);
    if (unlockedCategoryBody) {
        std::string name = Localiser::Get(data.category);
        // The name goes inside the body sentence, so it is lowered first. The lambda takes
        // unsigned char because std::tolower is undefined for negative char values.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        unlockedCategoryBody->text = Localiser::Get(LocalisationKey::UNLOCKED_POPUP_BODY, name);
    }
    if (nextButton)
        nextButton->interactable = true;
    GetSceneObject().SetActive(true);
    StartDecorations();
    if (canvasGroup)
        engine::tween::Fade(*canvasGroup, 1, FadeDuration);
    if (title)
        title->text = Localiser::Get(LocalisationKey::UNLOCKED_POPUP_TITLE);
    if (header)
        header->text = Localiser::Get(LocalisationKey::UNLOCKED_POPUP_HEADER);
    if (nextLabel)
        nextLabel->text = Localiser::Get(LocalisationKey::NEXT);
}

void UnlockedNewItemPanel::HandleNextTapped() {
    // The flag covers a panel without a wired button, where interactable can't stop a second tap
    // from scheduling another close.
    if (_closing || (nextButton && !nextButton->interactable))
        return;
    _closing = true;
    if (nextButton)
        nextButton->interactable = false;
    // _onClosed is read when the delay ends, not at the tap. The handle is kept so that Render can
    // cancel the wait.
    _close = engine::tween::DelayedCall(
        *this, CloseDelay, [this] { PanelFade::Close(*this, canvasGroup.Get(), _onClosed, FadeDuration); });
}
