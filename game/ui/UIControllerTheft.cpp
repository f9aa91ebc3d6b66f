// The UI controller's thief panels: the choice after a missed alarm and the newspaper page.
#include "game/ui/GamePanel.h"
#include "game/ui/TheftEndPanel.h"
#include "game/ui/TheftOptions.h"
#include "game/ui/UIController.h"

// Connects the thief's story steps to two panels that may be absent. Each Show call gives its
// callbacks to the panel, or reports the panel missing and passes one callback to HandBack.
// Without the choice panel only onPay is passed on and onStall is dropped.
void UIController::ShowTheftOptions(Callback onStall, Callback onPay) {
    if (!theftOptions) {
        NotInThisBuild("thief's choice panel");
        HandBack(std::move(onPay));
        return;
    }
    theftOptions->Show(std::move(onStall), std::move(onPay));
}

void UIController::HideTheftOptions() {
    if (theftOptions)
        theftOptions->Hide();
}

void UIController::ShowTheftEnd(TheftState state, const engine::Decimal& currentMoney, Callback onClose,
                                const engine::Decimal& rewardedBonus) {
    // The game panel is hidden before the check, so it goes even when no newspaper page follows.
    if (gamePanel)
        gamePanel->Hide();
    if (!theftEndPanel) {
        NotInThisBuild("thief's newspaper page");
        HandBack(std::move(onClose));
        return;
    }
    theftEndPanel->Render(state, currentMoney, std::move(onClose), rewardedBonus);
}
