// The rush hour's won card: its texts and the claim.
#include "game/modes/RushHourWonView.h"

#include "game/services/LocalisationExtension.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"

// Puts the won card's own texts over the shared ones, and hands the claim tap to the stored
// callback.
void RushHourWonView::SetTexts() {
    // Must come first: it writes PanelTitle and HeaderLabel too, and would replace the won texts.
    RushHourView::SetTexts();
    if (PanelTitle)
        LocalisationExtension::Localize(*PanelTitle, LocalisationKey::RUSH_HOUR_WON_TITLE);
    if (HeaderLabel)
        LocalisationExtension::Localize(*HeaderLabel, LocalisationKey::RUSH_HOUR_WON_HEADER);
    if (AcceptLabel)
        LocalisationExtension::Localize(*AcceptLabel, LocalisationKey::CLAIM);
}

void RushHourWonView::HandleAcceptTapped() {
    if (!IsShown() || !Group().interactable || !_onClaimed)
        return;
    _onClaimed();
}
