// EndOfDayPanel: the tip box at the end of a day. The day's tips are collected only by watching a
// rewarded video; the lose-it button gives them up, and answers only after "default_delay" seconds of
// real time (a paused or slowed game does not stretch the wait).
//
// Contracts of one showing: onRewardedCompleted at most once, after a watched video and before onClosed;
// onClosed exactly once, whichever close comes first (lose it at once; after a video the closing pause of
// 1.5 s, the new total, 1.25 s), and a pending closing pause is dropped then. The panel then fades out over
// 0.25 s and deactivates.
#pragma once

#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Tween.h"

#include <functional>

class UIMoneyPool;

namespace engine {
class Button;
class CanvasGroup;
class Label;
class SceneObject;
} // namespace engine

class EndOfDayPanel : public engine::Component {
public:
    using Callback = std::function<void()>;

    static constexpr float FadeDuration = 0.25f;
    static constexpr float TotalRiseDelay = 1.5f;
    static constexpr float CloseDelay = 1.25f;
    static constexpr float ShineHalfTurnSeconds = 4.0f;

    // Scene-wired.
    engine::Ref<engine::CanvasGroup> fadeGroup;
    engine::Ref<engine::Label> DayTitle;
    engine::Ref<engine::Label> TotalRevenue;
    engine::Ref<engine::Label> rewardedText;
    engine::Ref<engine::Label> bonusText;
    engine::Ref<engine::Label> loseItText;
    engine::Ref<engine::Button> rewardedButton;
    engine::Ref<engine::Button> loseItButton;
    engine::Ref<UIMoneyPool> uiMoneyPool;
    engine::Ref<engine::SceneObject> shine;
    engine::Ref<engine::SceneObject> tipImage;

    void Render(int bonus, int day, const engine::Decimal& totalRevenue, const engine::Decimal& tips,
                Callback onRewardedCompleted, Callback onClosed);
    // Bound to the buttons.
    void HandleRewardedTapped();
    void HandleLoseItTapped();
    void OnRewardedSucceed();

    // The lose-it button answers (its delay has passed).
    bool IsLoseItReady() const;
    const engine::Decimal& Tips() const { return _collectedTips; }
    // The video was watched and the closing pause runs, or the panel has closed.
    bool IsClosing() const { return _closed || _closingPause.IsActive(); }

protected:
    void Start() override;

private:
    void StartDecorations();
    void Close();

    engine::Decimal _totalMoney;
    engine::Decimal _collectedTips;
    Callback _onRewardedCompleted;
    Callback _onClosed;
    bool _closed = false;
    bool _decorating = false;
    engine::TweenHandle _pulse;
    engine::TweenHandle _loseItTimer;
    engine::Sequence _closingPause;
};
