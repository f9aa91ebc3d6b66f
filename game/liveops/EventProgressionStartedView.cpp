// The running event's panel.
#include "game/liveops/EventProgressionStartedView.h"

#include "game/level/ApplicationManager.h"
#include "game/liveops/EventStepView.h"
#include "game/money/UIMoneyPool.h"
#include "game/services/Localiser.h"
#include "game/services/TimeSpanExtensions.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"

#include <cstddef>

// Draws a running event and passes its claims on. Render keeps a copy of the model, sizes the bar,
// places the markers along the same width and fades the panel in. A marker's tap returns with the
// index bound in Awake; the handler looks that step up in the kept model to decide on the money
// flight, then raises OnClaimTapped whatever the reward.
float EventProgressionStartedView::WidthFactor(float fraction) {
    if (fraction < NoFillBelow)
        return -1;
    if (fraction > FullAbove)
        return 1;
    // A fraction of 0.02 is drawn as 0.05, so a small start is visible, while 0.4 stays 0.4.
    return fraction < MinimumFill ? MinimumFill : fraction;
}

void EventProgressionStartedView::Awake() {
    FadeInOutBehaviour::Awake();
    // Bound once here rather than in Render, so redrawing does not add a second listener to a
    // marker.
    for (std::size_t i = 0; i < Steps.size(); ++i)
        if (EventStepView* step = Steps[i].Get())
            step->OnClaimTapped.AddListener(*this, [this, i] { HandleStepClaimTapped(static_cast<int>(i)); });
}

void EventProgressionStartedView::Render(const StartedEventProgressionViewModel& model) {
    _viewModel = model;
    if (Title)
        Title->text = Localiser::Get(model.Title);
    if (RemainingTime)
        RemainingTime->text = TimeSpanExtensions::FormatRemainingTime(model.RemainingTime);
    if (Criteria)
        Criteria->text = Localiser::Get(model.Criteria);

    // The last target stands for the whole bar, so targets should ascend. With targets 10, 50 and
    // 100, progress 40 and a width of 600, the fill is 240 and the markers stand at 60, 300 and
    // 600.
    const int lastTarget = model.Steps.empty() ? 0 : model.Steps.back().Target;
    float width = 0;
    if (FilledBar) {
        // Measured before the first resize below; measuring on each draw would take the shortened
        // bar for the full width.
        if (!_fullWidth)
            _fullWidth = FilledBar->Size().x;
        width = *_fullWidth;
        // A last target of 0 or less is reached from the start.
        const float fraction =
            lastTarget > 0 ? static_cast<float>(model.Current) / static_cast<float>(lastTarget) : 1.0f;
        const float factor = WidthFactor(fraction);
        // No fill at all: the bar is hidden rather than drawn with a negative width.
        FilledBar->GetSceneObject().SetActive(factor > 0);
        FilledBar->SetSize({factor > 0 ? factor * width : 0, FilledBar->Size().y});
    }
    for (std::size_t i = 0; i < Steps.size() && i < model.Steps.size(); ++i) {
        EventStepView* step = Steps[i].Get();
        if (!step)
            continue;
        step->Render(model.Steps[i]);
        const float along = lastTarget > 0 ? static_cast<float>(model.Steps[i].Target) / lastTarget : 1.0f;
        if (auto* rect = step->GetComponent<engine::UiRect>())
            rect->SetAnchoredPosition({width * along, 0});
    }
    Show();
}

void EventProgressionStartedView::HandleStepClaimTapped(int step) {
    const bool paysCash = _viewModel && step >= 0 && step < static_cast<int>(_viewModel->Steps.size()) &&
                          _viewModel->Steps[static_cast<std::size_t>(step)].Cash > 0;
    if (paysCash) {
        EventStepView& marker = *Steps[static_cast<std::size_t>(step)];
        if (MoneyPool && marker.ClaimButton)
            if (auto* rect = marker.ClaimButton->GetComponent<engine::UiRect>())
                MoneyPool->AnimateMoneyIncome(rect->ScreenPosition(), 0);
        // The balance is read when the delay ends, because the reward is paid by the listeners of
        // OnClaimTapped, raised after this call is set up.
        engine::tween::DelayedCall(*this, TotalAmountDelay, [this] {
            if (TotalAmount)
                TotalAmount->text = FormatText("<sprite=0> {0:0.00}", {ApplicationManager::CurrentMoney()});
        });
    }
    OnClaimTapped.Invoke(step);
}
