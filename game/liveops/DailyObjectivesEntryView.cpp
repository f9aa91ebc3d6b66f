// Drawing one row of the daily objectives popup.
#include "game/liveops/DailyObjectivesEntryView.h"

#include "game/liveops/DailyObjectivesEntryTargetView.h"
#include "game/services/Localiser.h"
#include "game/services/TimeSpanExtensions.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"

using Kind = DailyObjectiveEntryViewModel::Kind;

// Brings the row back to a blank, inactive look whatever kind was drawn before, so Render only
// switches on what the new kind needs. The countdown is stopped before its model is dropped.
void DailyObjectivesEntryView::Reset() {
    StopRoutine(_countdown);
    _upcoming.reset();
    for (engine::Label* label : {Day.Get(), RewardLabel.Get(), Completed.Get(), RemainingTime.Get()})
        if (label)
            label->text.clear();
    if (Day)
        Day->color = engine::Color::Black();
    if (RewardIcon) {
        RewardIcon->sprite = {};
        RewardIcon->color = engine::Color::Black();
        RewardIcon->GetSceneObject().SetActive(false);
    }
    if (DayBackground)
        DayBackground->color = InactiveDayBackground;
    if (RowBackground)
        RowBackground->color = InactiveRowBackground;
    if (Claim) {
        // Undoes the lock that HandleClaimTapped sets; without this a reused row would ignore taps
        // on its next claim.
        Claim->interactable = true;
        // The button's parent is what gets hidden, and Render shows that same parent again; the
        // two must stay in step.
        if (engine::Transform* parent = Claim->GetTransform().Parent())
            parent->GetSceneObject().SetActive(false);
    }
    if (Completed)
        Completed->GetSceneObject().SetActive(false);
    if (TargetView)
        TargetView->GetSceneObject().SetActive(false);
}

// Every drawing starts from Reset, because the branches below set only what differs from the blank
// row and do not clear each other's output.
void DailyObjectivesEntryView::Render(std::shared_ptr<DailyObjectiveEntryViewModel> model,
                                      std::function<void()> onClaim) {
    Reset();
    _onClaim = std::move(onClaim);
    // A null model leaves the row blank, and DrawnKind keeps reporting the kind drawn before.
    if (!model)
        return;
    _drawnKind = model->GetKind();
    if (Day)
        Day->text = Localiser::Get(LocalisationKey::DAY_X, model->Day);
    // The casts below rely on each kind being returned by exactly one model struct; a new struct
    // that reused a kind would be cast to the wrong type.
    switch (model->GetKind()) {
    case Kind::Active: {
        const ObjectiveInfoViewModel& info =
            static_cast<ActiveDailyObjectiveEntryViewModel&>(*model).ObjectiveInfoViewModel;
        DrawReward(info);
        // Progress 3 of 5 draws the task and its bar. Progress 5 of 5, or 0 of a target 0, falls
        // through to the Claim button.
        if (info.Current < info.Target) {
            if (TargetView)
                TargetView->Render(info);
        } else if (Claim) {
            if (engine::Transform* parent = Claim->GetTransform().Parent())
                parent->GetSceneObject().SetActive(true);
            if (ClaimText)
                ClaimText->text = Localiser::Get(LocalisationKey::CLAIM);
        }
        DrawActiveColours();
        break;
    }
    case Kind::Completed:
        if (Completed) {
            Completed->text = Localiser::Get(LocalisationKey::COMPLETED);
            Completed->GetSceneObject().SetActive(true);
        }
        if (RewardIcon) {
            RewardIcon->sprite = Checkbox;
            // White shows the check in its own colours; the black tint left by Reset would turn it
            // into a silhouette.
            RewardIcon->color = engine::Color::White();
            RewardIcon->GetSceneObject().SetActive(true);
        }
        break;
    case Kind::Future: {
        const ObjectiveInfoViewModel& info =
            static_cast<FutureDailyObjectiveEntryViewModel&>(*model).ObjectiveInfoViewModel;
        if (TargetView)
            TargetView->Render(info);
        DrawReward(info);
        break;
    }
    case Kind::Upcoming: {
        DrawActiveColours();
        // The model is shared, not copied, so Countdown takes its seconds off this same object.
        _upcoming = std::static_pointer_cast<UpcomingDailyObjectiveEntryViewModel>(model);
        // The starting time is drawn here because Countdown waits a second before its first
        // change.
        if (RemainingTime)
            RemainingTime->text = TimeSpanExtensions::FormatRemainingTimeToSeconds(_upcoming->RemainingTime);
        // The handle is kept so that the next Reset can stop this routine; otherwise a redraw
        // would leave two countdowns each taking off a second.
        _countdown = StartRoutine(Countdown());
        break;
    }
    }
}

// Used by the active and the upcoming row. It has to run after Reset, which sets the inactive
// colours.
void DailyObjectivesEntryView::DrawActiveColours() {
    if (RowBackground)
        RowBackground->color = ActiveRowBackground;
    if (DayBackground)
        DayBackground->color = ActiveDayBackground;
    if (Day)
        Day->color = engine::Color::White();
}

// Cash takes precedence: with a cash reward of 50 and a skin flag both set, only the 50 is shown.
// HandleClaimTapped in the processor pays in the same order.
void DailyObjectivesEntryView::DrawReward(const ObjectiveInfoViewModel& info) {
    if (info.CashReward > 0) {
        if (RewardLabel) {
            RewardLabel->text = FormatText("<sprite=0>{0}", {info.CashReward});
            RewardLabel->GetSceneObject().SetActive(true);
        }
        return;
    }
    // The order money, environment, register matches DailyObjectivesProcessor::SkinReward, so the
    // silhouette is of the kind the claim looks for; change both together.
    const engine::Sprite* icon = info.MoneySkinReward     ? &Money
                                 : info.EnvironmentReward ? &Environment
                                 : info.RegisterReward    ? &CashRegister
                                                          : nullptr;
    if (!icon || !RewardIcon)
        return;
    // The reset's black tint stays: a skin still to be won shows as a silhouette.
    RewardIcon->sprite = *icon;
    RewardIcon->GetSceneObject().SetActive(true);
}

engine::Routine DailyObjectivesEntryView::Countdown() {
    // Each second takes one off and shows what is left, so the clock never lags the midnight it counts to;
    // at zero it stops, and the row waits for the popup's next drawing to open.
    co_await engine::WaitForSeconds{1};
    // With two seconds left, the first pass shows 1, the second shows 0, and the loop ends after
    // one more wait.
    while (_upcoming && _upcoming->RemainingTime > std::chrono::seconds(0)) {
        _upcoming->RemainingTime -= std::chrono::seconds(1);
        if (RemainingTime)
            RemainingTime->text = TimeSpanExtensions::FormatRemainingTimeToSeconds(_upcoming->RemainingTime);
        co_await engine::WaitForSeconds{1};
    }
}

void DailyObjectivesEntryView::HandleClaimTapped() {
    if (!Claim || !Claim->interactable)
        return;
    // Cleared before the callback, since the callback may redraw this row and enable the button
    // again; clearing it afterwards would leave the fresh button dead.
    Claim->interactable = false;
    if (_onClaim)
        _onClaim();
}

// Falls back to the row's own rectangle, then to a default vector, so a row without a wired label
// still gives the money's flight a starting point.
engine::Vector2 DailyObjectivesEntryView::RewardPosition() const {
    if (RewardLabel)
        if (auto* rect = RewardLabel->GetComponent<engine::UiRect>())
            return rect->ScreenPosition();
    if (auto* rect = GetComponent<engine::UiRect>())
        return rect->ScreenPosition();
    return {};
}
