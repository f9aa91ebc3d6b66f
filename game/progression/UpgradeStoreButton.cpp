// The store upgrade button's designs.
#include "game/progression/UpgradeStoreButton.h"

#include "game/services/Localiser.h"
#include "game/services/TextCase.h"
#include "game/ui/FadeInOutBehaviour.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTweens.h"

namespace {

void Show(const engine::Ref<engine::Label>& label, bool shown) {
    if (label)
        label->GetSceneObject().SetActive(shown);
}

} // namespace

void UpgradeStoreButton::Render(const engine::Decimal& cost, bool hasEnoughMoney, bool offerRewarded) {
    if (Title)
        Title->text = Localiser::Get(LocalisationKey::STORE_UPGRADE);
    const std::string costText = FormatText("<sprite=0> {0:0}", {cost});
    for (const auto& label : {ActiveCostLabel, PassiveCostLabel})
        if (label)
            label->text = costText;
    Show(ActiveCostLabel, hasEnoughMoney && !offerRewarded);
    Show(PassiveCostLabel, !hasEnoughMoney && !offerRewarded);
    if (rewardedVideo)
        rewardedVideo->SetActive(offerRewarded);
    FadeIn();
}

void UpgradeStoreButton::SetDisabledDesign() {
    // A button set up for the first time in this design still says what it is.
    if (Title)
        Title->text = Localiser::Get(LocalisationKey::STORE_UPGRADE);
    if (ActiveCostLabel) {
        ActiveCostLabel->text = ToUpperText(Localiser::Get(LocalisationKey::COMING_SOON));
        if (auto* rect = ActiveCostLabel->GetComponent<engine::UiRect>())
            rect->SetAnchoredPosition({0, 0});
    }
    Show(ActiveCostLabel, true);
    Show(PassiveCostLabel, false);
    if (rewardedVideo)
        rewardedVideo->SetActive(false);
    FadeIn();
    if (plate) {
        plate->sprite = disabledSprite;
        plate->color = disabledColor;
    }
}

void UpgradeStoreButton::HandleTapped() {
    if (isEnabled)
        OnTapped.Invoke();
}

void UpgradeStoreButton::FadeIn() {
    if (button)
        button->GetSceneObject().SetActive(true);
    // The menu shows and hides the button through its fading behaviour; fading in goes through it too, so
    // the two never fight over the group.
    if (auto* fade = GetComponent<FadeInOutBehaviour>()) {
        if (!fade->IsShown())
            fade->Show();
        return;
    }
    GetSceneObject().SetActive(true);
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        engine::tween::Kill(*group);
        engine::tween::Fade(*group, 1, FadeDuration);
    }
}
