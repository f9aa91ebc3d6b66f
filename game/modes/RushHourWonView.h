// RushHourWonView: the card of a rush hour won in time: the reward and its claim button, from which the
// money flies to the balance.
#pragma once

#include "game/modes/RushHourView.h"
#include "platform/ui/Button.h"

#include <functional>

class UIMoneyPool;

class RushHourWonView : public RushHourView {
public:
    // Scene-wired.
    engine::Ref<UIMoneyPool> uiMoneyPool;
    engine::Ref<engine::Button> ClaimButton;

    void Listen(std::function<void()> onClaimed) { _onClaimed = std::move(onClaimed); }
    // Passes every tap on; the processor keeps only the first.
    void HandleAcceptTapped();

protected:
    void SetTexts() override;

private:
    std::function<void()> _onClaimed;
};
