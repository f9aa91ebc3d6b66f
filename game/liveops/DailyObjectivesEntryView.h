// DailyObjectivesEntryView: one "Day N" row of the daily objectives popup, drawn by its kind — the active
// objective in colour with its task or its Claim button, a claimed one with "Done" and a white check, a
// later one with its task at 0, and the next one counting down (hh:mm:ss) to the midnight it opens at.
// A cash reward shows as "<coin>50"; a skin reward as the black silhouette of its kind.
#pragma once

#include "game/liveops/DailyObjectiveEntryViewModel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Sprite.h"

#include <functional>
#include <memory>

class DailyObjectivesEntryTargetView;
namespace engine {
class Button;
class Image;
class Label;
} // namespace engine

class DailyObjectivesEntryView : public engine::Component {
public:
    // Scene-wired.
    engine::Ref<engine::Label> Day;
    engine::Ref<engine::Label> RewardLabel;
    engine::Ref<engine::Label> Completed;
    engine::Ref<engine::Label> RemainingTime;
    engine::Ref<engine::Image> RowBackground;
    engine::Ref<engine::Image> DayBackground;
    engine::Ref<engine::Image> RewardIcon;
    engine::Ref<engine::Button> Claim;
    engine::Ref<engine::Label> ClaimText;
    engine::Ref<DailyObjectivesEntryTargetView> TargetView;
    engine::Sprite Money, Environment, CashRegister, Checkbox;
    engine::Color ActiveDayBackground, InactiveDayBackground, ActiveRowBackground, InactiveRowBackground;

    // Resets the row, then draws `model`; the Claim button calls `onClaim` (once: it then stops answering).
    void Render(std::shared_ptr<DailyObjectiveEntryViewModel> model, std::function<void()> onClaim);
    // Bound to the Claim button.
    void HandleClaimTapped();
    // Where the reward's label is on the screen (the money's flight starts there).
    engine::Vector2 RewardPosition() const;
    // The kind drawn last.
    DailyObjectiveEntryViewModel::Kind DrawnKind() const { return _drawnKind; }

private:
    void Reset();
    void DrawReward(const ObjectiveInfoViewModel& info);
    void DrawActiveColours();
    engine::Routine Countdown();

    std::function<void()> _onClaim;
    std::shared_ptr<UpcomingDailyObjectiveEntryViewModel> _upcoming;
    engine::RoutineHandle _countdown;
    DailyObjectiveEntryViewModel::Kind _drawnKind = DailyObjectiveEntryViewModel::Kind::Future;
};
