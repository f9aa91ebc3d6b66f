// The clock's cards as the automated player answers them.
#include "game/level/AutoPlayTimeLimit.h"

#include "game/level/AutoPlayLobby.h"
#include "game/level/GameController.h"
#include "game/modes/TimeLimitLostView.h"
#include "game/modes/TimeLimitProcessor.h"
#include "game/modes/TimeLimitTimeoutView.h"
#include "game/services/AdsAPI.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"

namespace {

// The level (day and level) whose clock has run out once, until it is sold; the scene reloads on a retry,
// so this outlives the level's objects.
struct LateLevel {
    int day = 0;
    int level = 0;
};
LateLevel g_late;

bool IsLateLevel(const GameController& controller) {
    return g_late.day == controller.Day() && g_late.level == controller.Level();
}

} // namespace

bool AutoPlayWaitsForTheClock(GameController& controller, const AutoPlayChoices& choices) {
    // A sold level is done with: the next one of that number (another session's) may be late again.
    if (controller.GetGameState() == GameState::End && IsLateLevel(controller))
        g_late = {};
    TimeLimitProcessor* processor = controller.timeLimitProcessor.Get();
    if (!processor)
        return false;
    TimeLimitTimeoutView* timeout = processor->timeoutView.Get();
    TimeLimitLostView* lost = processor->lostView.Get();
    if ((timeout && timeout->IsShown()) || (lost && lost->IsShown()))
        return true;
    return choices.Is("late", "1") && processor->IsActive() && !IsLateLevel(controller);
}

std::optional<engine::Vector2> AutoPlayTimeLimitTap(GameController& controller,
                                                    const AutoPlayChoices& choices) {
    TimeLimitProcessor* processor = controller.timeLimitProcessor.Get();
    if (!processor)
        return std::nullopt;
    if (TimeLimitLostView* lost = processor->lostView.Get();
        lost && lost->IsShown() && lost->retryButton && lost->retryButton->interactable)
        return UiTapPoint(*lost->retryButton);
    TimeLimitTimeoutView* timeout = processor->timeoutView.Get();
    if (!timeout || !timeout->IsShown())
        return std::nullopt;
    g_late = {controller.Day(), controller.Level()};
    const bool more = choices.Is("out-of-time", "more") && AdsAPI::CanRequestRewardedVideo();
    if (more && !AdsAPI::IsRewardedVideoPending() && timeout->keepPlayingButton)
        return UiTapPoint(*timeout->keepPlayingButton);
    if (!more && timeout->CanGiveUp() && timeout->giveUpButton)
        return UiTapPoint(*timeout->giveUpButton);
    return std::nullopt;
}
