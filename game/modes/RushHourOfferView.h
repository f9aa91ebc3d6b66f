// RushHourOfferView: the rush hour's offer card. The entry button is either the cash one, with the cost, or
// the video one; "Maybe later" refuses. It passes the player's answer on (true: accepted) and leaves what an
// answer does to the rush hour's processor.
#pragma once

#include "game/modes/RushHourView.h"
#include "platform/ui/Button.h"

#include <functional>

class RushHourOfferView : public RushHourView {
public:
    // Scene-wired.
    engine::Ref<engine::Button> AcceptWithCost;
    engine::Ref<engine::Label> CostLabel;
    engine::Ref<engine::Label> RejectLabel;
    engine::Ref<engine::Button> AcceptWithRewardedVideo;
    // The video button's words (AcceptLabel is the cash button's).
    engine::Ref<engine::Label> VideoAcceptLabel;
    engine::Ref<engine::Button> RejectButton;

    void Listen(std::function<void(bool)> onResponded) { _onResponded = std::move(onResponded); }
    // Cost 0: the video button; otherwise the cash button with the cost as a whole number.
    void SetCost(int cost);
    // Bound to both entry buttons and to the refusal; they answer once the card is fully shown.
    void HandleAcceptTapped();
    void HandleRejectTapped();

protected:
    void SetTexts() override;

private:
    void Respond(bool accepted);

    std::function<void(bool)> _onResponded;
};
