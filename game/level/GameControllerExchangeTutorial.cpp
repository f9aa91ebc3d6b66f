// The exchange lesson: once, when the drawer lacks the banknote the change needs, a two-page panel shows a
// new player how to break a larger piece into it, and the drawer takes only that exchange until it is made.
#include "game/level/ApplicationManager.h"
#include "game/level/GameController.h"
#include "game/level/InputHandler.h"
#include "game/money/CashRegister.h"
#include "game/money/TutorialCanvas.h"
#include "platform/base/Log.h"

// Allowed from the start of a level that began before the lesson was ever shown, until the level's first
// exchange; so it opens again after each piece that leaves the drawer while the player has not exchanged.
void GameController::TryShowingExchangeTutorial() {
    // A rush hour's countdown leaves no time for a lesson.
    if (!_canShowExchangeTutorial || IsRushHourActive() || !cashRegister)
        return;
    const engine::Decimal required = cashRegister->GetCurrentRequiredChange();
    engine::Log::Info("Current required change is {}, remaining is {}", required.ToString(),
                      _remainingChange.ToString());
    const engine::Decimal needed = CashRegister::GetHighestMoneyToPayBack(required);
    // Coins never call for the lesson.
    if (needed < engine::Decimal(1) || cashRegister->HasThatMoney(needed))
        return;
    engine::Decimal larger = cashRegister->GetNearestHigherMoneyOwned(needed, 2);
    if (larger.IsZero())
        larger = cashRegister->GetNearestHigherMoneyOwned(needed, 1);
    if (larger.IsZero())
        return;

    if (ApplicationManager* manager = ApplicationManager::instance.Get())
        manager->SetExchangeTutorialShowed();
    SetInputEnabled(false);
    if (_inputHandler)
        _inputHandler->EnableMoneyExchangeTutorial(larger, needed);
    if (tutorialCanvas)
        tutorialCanvas->ShowMoneyExchange(larger, needed, [self = engine::Ref<GameController>(this)] {
            if (GameController* controller = self.Get())
                controller->SetInputEnabled(true);
        });
    else
        SetInputEnabled(true);
}
