// EventProgressionStartedView: the event panel while the event runs: title, time left, what counts, the
// progress bar with the three step markers placed along it by their targets, and the claims.
//
// The bar's full width is taken from the bar as built, the first time the view is drawn. Its fill is the
// progress over the last target: none below 0.1 %, at least 5 % otherwise, full above 99 %.
#pragma once

#include "game/liveops/EventProgressionViewModel.h"
#include "game/ui/FadeInOutBehaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"

#include <optional>
#include <vector>

class EventStepView;
class UIMoneyPool;

class EventProgressionStartedView : public FadeInOutBehaviour {
public:
    static constexpr float NoFillBelow = 0.001f;
    static constexpr float MinimumFill = 0.05f;
    static constexpr float FullAbove = 0.99f;
    // After a cash claim's money starts flying, the balance label catches up this much later.
    static constexpr float TotalAmountDelay = 1.0f;

    // Scene-wired.
    engine::Ref<engine::Label> Title;
    engine::Ref<engine::Label> RemainingTime;
    engine::Ref<engine::Label> Criteria;
    // The balance the claimed cash flies to.
    engine::Ref<engine::Label> TotalAmount;
    std::vector<engine::Ref<EventStepView>> Steps;
    engine::Ref<engine::UiRect> FilledBar;
    engine::Ref<UIMoneyPool> MoneyPool;

    // Raised with the step index when a step's claim button is tapped.
    engine::Event<int> OnClaimTapped;

    // The bar's width factor for a progress fraction: −1 (no fill) below NoFillBelow, else the fraction
    // between MinimumFill and 1 (1 above FullAbove).
    static float WidthFactor(float fraction);

    void Render(const StartedEventProgressionViewModel& model);
    const StartedEventProgressionViewModel* ViewModel() const { return _viewModel ? &*_viewModel : nullptr; }

protected:
    void Awake() override;

private:
    void HandleStepClaimTapped(int step);

    std::optional<float> _fullWidth;
    std::optional<StartedEventProgressionViewModel> _viewModel;
};
