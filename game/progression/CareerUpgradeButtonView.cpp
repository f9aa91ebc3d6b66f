// The career button of the main menu.
#include "game/progression/CareerUpgradeButtonView.h"

#include "game/progression/CareerUpgradeProcessor.h"
#include "game/services/Localiser.h"

#include <string>

// Fills in the button's labels and its enabled look, and passes taps on through OnTapped. The
// title is rewritten on every enable, while rank and price wait for Render. A reference left unset
// skips its part only.
void CareerUpgradeButtonView::OnEnable() {
    if (Title)
        Title->text = Localiser::Get(LocalisationKey::CAREER_UPGRATE_BUTTON_TITLE);
}

void CareerUpgradeButtonView::Render(int currentRank, int cost) {
    if (Rank)
        Rank->text = Localiser::Get(CareerUpgradeProcessor::TitleKey(currentRank));
    if (Value)
        Value->text = "<sprite=0> " + std::to_string(cost);
}

void CareerUpgradeButtonView::SetIsEnabled(bool enabled) {
    _isEnabled = enabled;
    if (Button)
        Button->interactable = enabled;
    if (ButtonTop)
        ButtonTop->interactable = enabled;
    if (Value)
        Value->color = enabled ? EnabledText : DisabledText;
}

// Does not look at _isEnabled; CareerUpgradeProcessor::HandleTapped compares price and balance
// itself.
void CareerUpgradeButtonView::HandleTapped() {
    OnTapped.Invoke();
}
