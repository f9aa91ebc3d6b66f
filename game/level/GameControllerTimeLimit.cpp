// The level controller's steps for levels against the clock: starting the clock with what its time-out,
// extra time and retry do to the level, and stopping it when the sale ends.
#include "game/level/GameController.h"
#include "game/modes/TimeLimitProcessor.h"
#include "platform/base/Log.h"

void GameController::TryStartingTimeLimit() {
    TimeLimitProcessor* processor = timeLimitProcessor.Get();
    const int limit = _levelConfig.timeLimit;
    if (limit == 0 || !processor)
        return;
    if (limit < 0) {
        engine::Log::Warning("A time limit of {} s is below 0: the level is played without a clock", limit);
        return;
    }
    if (processor->IsActive())
        return;
    processor->canTimeOut = [this] { return _gameState != GameState::End; };
    processor->StartTimeLimit(
        limit, CumulativeLevel(),
        [this] {
            SetInputEnabled(false);
            MoveCameraToInitialPosition();
        },
        [this] {
            SetInputEnabled(true);
            // The tag is tapped off in the customer's view: the drawer's view waits for the payment.
            if (_gameState != GameState::ProductAlarmRemoval)
                MoveCameraToGamePosition();
        },
        [this] { RestartLevel(); });
}

void GameController::StopTimeLimit() {
    if (TimeLimitProcessor* processor = timeLimitProcessor.Get(); processor && _levelConfig.timeLimit > 0)
        processor->StopTimeLimit();
}
