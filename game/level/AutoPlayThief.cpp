// The automated player's alarm taps, choices and newspaper pages on thief levels.
#include "game/level/AutoPlayThief.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/level/AutoPlayLobby.h"
#include "game/level/AutoPlayer.h"
#include "game/level/GameController.h"
#include "game/services/AdsAPI.h"
#include "game/store/AlarmButton.h"
#include "game/store/MapController.h"
#include "game/ui/TheftEndPanel.h"
#include "game/ui/TheftOptions.h"
#include "game/ui/UIController.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"

#include <cmath>
#include <fmt/format.h>

namespace {

// Seconds between the moments AimTime tries. A larger step could jump over the short time the hand
// spends near the button.
constexpr float AimStep = 0.001f;

// Delay 0 does not mean an immediate press: AutoPlayer::Act turns it into the player's usual
// random pause. Without a tap point there is no tap, and a later look tries again.
std::optional<AutoPlayThiefTap> TapOn(const engine::Component& element) {
    if (std::optional<engine::Vector2> point = UiTapPoint(element))
        return AutoPlayThiefTap{*point, 0};
    return std::nullopt;
}

// Turns the hand's present position, direction and speed into a press time through AimTime. The
// delay counts from this look, so the tap has to be scheduled at once and with exactly this delay.
std::optional<AutoPlayThiefTap> AlarmTap(AlarmButton& alarm, const engine::Camera& camera,
                                         const AutoPlayChoices& choices) {
    if (!alarm.isMoving || !alarm.hand || !alarm.button)
        return std::nullopt;
    // Waiting needs a timer to end it; without one the alarm is missed.
    if (choices.Is("thief", "wait") && RemoteConfigAPI::ThiefTimer() > 0)
        return std::nullopt;
    // Whatever is not "catch" aims for a miss, including "wait" when no timer would end the
    // waiting.
    const bool catchIt = choices.Is("thief", "catch");
    const float handX = alarm.hand->GetTransform().LocalPosition().x;
    const float buttonX = alarm.button->GetTransform().LocalPosition().x;
    // A catch aims for the inner fifth of the distance that counts as over the button, so a press
    // landing slightly early or late can still hit.
    const float delay =
        AutoPlayThief::AimTime(handX, alarm.direction, alarm.speed, buttonX,
                               catchIt ? AlarmButton::OverButtonDistance * 0.2f : AutoPlayThief::MissDistance,
                               catchIt, AutoPlayThief::ReactionSeconds);
    const engine::Vector3 at = camera.WorldToScreenPoint(alarm.button->GetTransform().Position());
    return AutoPlayThiefTap{{at.x, at.y}, delay};
}

// Stalling needs the choice, a live button and a video to be had; if one of them is lacking, the
// answer falls back to paying. While a video is pending neither button is tapped.
std::optional<AutoPlayThiefTap> OptionsTap(TheftOptions& options, const AutoPlayChoices& choices) {
    if (!options.IsShown() || !options.payButton || !options.stallButton || AdsAPI::IsRewardedVideoPending())
        return std::nullopt;
    const bool stall = choices.Is("theft", "stall") && options.stallButton->interactable &&
                       AdsAPI::CanRequestRewardedVideo();
    if (stall)
        return TapOn(*options.stallButton);
    if (options.payButton->interactable)
        return TapOn(*options.payButton);
    return std::nullopt;
}

// A page without a reward is left with next. On a rewarded page, "take" without an available video
// or a live button falls through to lose-it, so the page can still be left.
std::optional<AutoPlayThiefTap> NewsTap(TheftEndPanel& panel, const AutoPlayChoices& choices) {
    if (!panel.IsShown() || panel.IsClosed() || AdsAPI::IsRewardedVideoPending())
        return std::nullopt;
    if (!panel.OffersReward())
        return panel.nextButton ? TapOn(*panel.nextButton) : std::nullopt;
    const bool take = choices.Is("thief-bonus", "take") && AdsAPI::CanRequestRewardedVideo() &&
                      panel.rewardedButton && panel.rewardedButton->interactable;
    if (take)
        return TapOn(*panel.rewardedButton);
    // The bonus is being credited, or lose-it has not appeared yet.
    if (!panel.CanLoseIt())
        return std::nullopt;
    return TapOn(*panel.loseItButton);
}

} // namespace

// Other theft states keep the neutral "thief level ended". Bonus and lobby spending appear only
// above zero, while tips appear whenever they are set, even as 0.00, because a day's last level
// always carries them.
std::string FormatAutoPlayThiefLine(const AutoPlayLevelResult& r) {
    std::string outcome = "thief level ended";
    if (r.theft == TheftState::Catch)
        outcome = "thief caught";
    else if (r.theft == TheftState::Stall)
        outcome = "thief stalled";
    else if (r.theft == TheftState::Robbed)
        outcome = "thief paid off with " + r.theftPaid.ToString("0.00");
    std::string line = fmt::format("day {} level {}: {}, {:.1f} s", r.day, r.level, outcome, r.seconds);
    if (r.income > engine::Decimal::Zero())
        line += ", bonus " + r.income.ToString("0.00");
    if (r.tips)
        line += ", tips " + r.tips->ToString("0.00");
    if (r.lobbySpent > engine::Decimal::Zero())
        line += ", lobby spent " + r.lobbySpent.ToString("0.00");
    return line;
}

// Treats the back-and-forth sweep as steady motion round a loop, then folds the result back. With
// an edge of 1, a hand at 0.5 moving right at speed 1 has phase 1.5; a second later it is 2.5,
// past the turn at 2, so x is 3 - 2.5 = 0.5, on its way back.
float AutoPlayThief::HandXAfter(float x, int direction, float speed, float seconds) {
    const float edge = AlarmButton::edgePos;
    // Unfolded onto one loop of 4 edges' length: out along +x, back along -x.
    const float loop = edge * 4;
    float phase = direction >= 0 ? x + edge : edge * 3 - x;
    phase = std::fmod(phase + speed * seconds, loop);
    // fmod keeps the sign of its first operand, so a negative phase, as from a hand left of the
    // edge, is moved up into the loop.
    if (phase < 0)
        phase += loop;
    return phase <= edge * 2 ? phase - edge : edge * 3 - phase;
}

// Tries moments from `from` through one full sweep and returns the first that fits. If none does,
// it returns the closest one for a catch or the farthest for a miss. With an edge of 1 and speed 2
// the sweep lasts 4 / 2 = 2 s, about 2000 steps.
float AutoPlayThief::AimTime(float x, int direction, float speed, float target, float within, bool over,
                             float from) {
    // A hand that does not move gives a period of 0, so just one moment is tried and `from` comes
    // back.
    const float period = speed > 0 ? AlarmButton::edgePos * 4 / speed : 0;
    float best = from;
    // Both start values lose to the first real distance: the huge one when looking for the
    // smallest, the negative one when looking for the largest.
    float bestDistance = over ? 1e9f : -1.0f;
    for (float t = from; t <= from + period; t += AimStep) {
        const float d = std::fabs(HandXAfter(x, direction, speed, t) - target);
        if (over ? d < within : d > within)
            return t;
        if (over ? d < bestDistance : d > bestDistance) {
            bestDistance = d;
            best = t;
        }
    }
    return best;
}

// A shown panel decides the result even when it has no tap to offer yet, so the alarm behind it is
// not tapped meanwhile. The newspaper page is asked before the pay-or-stall choice.
std::optional<AutoPlayThiefTap> AutoPlayThief::Look(GameController& controller, const engine::Camera& camera,
                                                    const AutoPlayChoices& choices) {
    if (!controller.IsTheftLevel())
        return std::nullopt;
    if (UIController* ui = controller.uiController.Get()) {
        if (TheftEndPanel* panel = ui->theftEndPanel.Get())
            if (panel->IsShown())
                return NewsTap(*panel, choices);
        if (TheftOptions* options = ui->theftOptions.Get())
            if (options->IsShown())
                return OptionsTap(*options, choices);
    }
    if (MapController* map = controller.mapController.Get())
        if (AlarmButton* alarm = map->alarmButton.Get(); alarm && alarm->IsActiveAndEnabled())
            return AlarmTap(*alarm, camera, choices);
    return std::nullopt;
}
