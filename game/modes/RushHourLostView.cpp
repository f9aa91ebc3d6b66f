// The rush hour's lost card: its texts and answers.
#include "game/modes/RushHourLostView.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/services/LocalisationExtension.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"

// Fills the card's labels after the base view has set its own, skipping those that are not wired,
// and sends both buttons through Respond.
void RushHourLostView::SetTexts() {
    RushHourView::SetTexts();
    if (RejectLabel)
        LocalisationExtension::Localize(*RejectLabel, LocalisationKey::GIVE_UP);
    if (PanelTitle)
        LocalisationExtension::Localize(*PanelTitle, LocalisationKey::LEVEL_LOST_TITLE);
    if (HeaderLabel)
        LocalisationExtension::Localize(*HeaderLabel, LocalisationKey::RUSH_HOUR_LOST_HEADER);
    // The number of extra seconds is read from the remote config whenever the texts are set.
    if (AcceptLabel)
        LocalisationExtension::Localize(*AcceptLabel, LocalisationKey::GET_EXTRA_SECONDS,
                                        RemoteConfigAPI::TimeLimitExtraSeconds());
}

void RushHourLostView::HandleAcceptTapped() {
    Respond(true);
}

void RushHourLostView::HandleRejectTapped() {
    Respond(false);
}

void RushHourLostView::Respond(bool retry) {
    // Taps during a fade are dropped here. The callback is kept after use, so the card can answer
    // again next time.
    if (!IsShown() || !Group().interactable || !_onResponse)
        return;
    _onResponse(retry);
}
