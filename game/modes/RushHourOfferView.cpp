// The rush hour's offer card: its entry button and its answers.
#include "game/modes/RushHourOfferView.h"

#include "game/services/LocalisationExtension.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"

#include <string>

void RushHourOfferView::SetTexts() {
    RushHourView::SetTexts();
    if (RejectLabel)
        LocalisationExtension::Localize(*RejectLabel, LocalisationKey::MAYBE_LATER);
    if (AcceptLabel)
        LocalisationExtension::Localize(*AcceptLabel, LocalisationKey::ACCEPT);
    if (VideoAcceptLabel)
        LocalisationExtension::Localize(*VideoAcceptLabel, LocalisationKey::ACCEPT);
}

void RushHourOfferView::SetCost(int cost) {
    const bool cash = cost != 0;
    if (AcceptWithCost)
        AcceptWithCost->GetSceneObject().SetActive(cash);
    if (AcceptWithRewardedVideo)
        AcceptWithRewardedVideo->GetSceneObject().SetActive(!cash);
    if (CostLabel && cash)
        CostLabel->text = std::to_string(cost);
}

void RushHourOfferView::HandleAcceptTapped() {
    Respond(true);
}

void RushHourOfferView::HandleRejectTapped() {
    Respond(false);
}

void RushHourOfferView::Respond(bool accepted) {
    // A tap during the fade-in falls on the card but is not an answer yet.
    if (!IsShown() || !Group().interactable || !_onResponded)
        return;
    _onResponded(accepted);
}
