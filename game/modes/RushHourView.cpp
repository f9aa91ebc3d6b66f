// The rush-hour views' shared texts and reward.
#include "game/modes/RushHourView.h"

#include "game/services/LocalisationExtension.h"
#include "platform/ui/Label.h"

#include <string>

// Fills the card's labels: the shared texts are written each time it is enabled, the reward's
// number only by SetReward. A label that isn't wired is skipped.
void RushHourView::SetReward(int reward) {
    if (RewardAmount)
        RewardAmount->text = std::to_string(reward);
}

void RushHourView::OnEnable() {
    // A virtual call: a card with its own SetTexts runs that one here.
    SetTexts();
}

void RushHourView::SetTexts() {
    if (PopupTitle)
        LocalisationExtension::Localize(*PopupTitle, LocalisationKey::RUSH_HOUR_TIME_CHALLENGE);
    if (RewardLabel)
        LocalisationExtension::Localize(*RewardLabel, LocalisationKey::RUSH_HOUR_TIME_REWARD);
    if (PanelTitle)
        LocalisationExtension::Localize(*PanelTitle, LocalisationKey::RUSH_HOUR_OFFER_TITLE);
    if (HeaderLabel)
        LocalisationExtension::Localize(*HeaderLabel, LocalisationKey::RUSH_HOUR_OFFER_HEADER);
}
