// SuccessPanel: the level-complete panel. It shows what the sale earned and offers to collect it once
// (collect) or multiplied after a rewarded video.
//
// It computes nothing the economy depends on: the level flow passes the amounts in and credits in
// onClosed. Contracts of one showing: onRewardedCompleted at most once, only after a watched video and
// before onClosed; onClosed exactly once, when the closing pause ends (1.5 s, the new total, 0.75 s), then
// the panel fades out over 0.5 s and deactivates. The video is owned by the panel: a result arriving after
// the scene is gone is dropped.
#pragma once

#include "game/config/CategoryConfig.h"
#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Tween.h"

#include <functional>
#include <optional>

class SuccessProgressBar;
class UIMoneyPool;

namespace engine {
class Button;
class CanvasGroup;
class Label;
} // namespace engine

class SuccessPanel : public engine::Component {
public:
    using Callback = std::function<void()>;

    static constexpr float FadeInDuration = 0.25f;
    static constexpr float FadeOutDuration = 0.5f;
    static constexpr float TotalRiseDelay = 1.5f;
    static constexpr float CloseDelay = 0.75f;

    // Scene-wired.
    engine::Ref<engine::CanvasGroup> fadeGroup;
    engine::Ref<engine::Label> Title;
    engine::Ref<engine::Label> Revenue;
    engine::Ref<engine::Label> TotalAmount;
    engine::Ref<engine::Label> rewardedTitle;
    engine::Ref<engine::Label> rewardedText;
    engine::Ref<engine::Label> titleBonus;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::Button> rewardedButton;
    engine::Ref<UIMoneyPool> uiMoneyPool;
    engine::Ref<SuccessProgressBar> progressBar;

    void Show(const engine::Decimal& revenue, const engine::Decimal& previousTotalRevenue, int totalSaleCount,
              const std::optional<CategoryConfig>& nextCategory, int rewardedVideoMultiplier,
              int titleBonusPercentage, Callback onRewardedCompleted, Callback onClosed);
    // Bound to the buttons.
    void HandleCollectTapped();
    void HandleRewardedTapped();
    // The rewarded video's success.
    void OnRewardedSucceed();
    // Shows the collect button (after "level_complete_claim_delay").
    void EnableCollectButton();

    // The income on offer (multiplied once the video succeeded).
    const engine::Decimal& CurrentRevenue() const { return _revenue; }
    // The closing pause has started; no further tap changes anything.
    bool IsClosing() const { return _closing; }

private:
    void StopRewardedPulse();
    void PlayMoneyFlight(engine::Button& from);
    void StartClosingPause();
    void Close();

    engine::Decimal _revenue;
    engine::Decimal _previousTotalRevenue;
    int _rewardedVideoMultiplier = 1;
    Callback _onRewardedCompleted;
    Callback _onClosed;
    bool _closing = false;
    bool _closed = false;
    engine::TweenHandle _pulse;
    engine::TweenHandle _claimDelay;
    engine::Sequence _closingPause;
};
