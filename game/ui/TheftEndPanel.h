// TheftEndPanel: the newspaper page that ends every thief level: a headline and a picture for how it
// ended, the balance, and the next button. A caught thief with a rewarded bonus (remote
// "thief_rv_multiplier" above 0) offers "<sprite=0> bonus" for a video instead of next, with lose-it
// appearing after "default_delay" real seconds.
//
// The panel closes once: next, lose-it and the end of a rewarded bonus each call onClose, and only the first
// of them counts. A video that succeeds after the panel has closed credits nothing.
#pragma once

#include "game/store/TheftState.h"
#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

#include <functional>

class UIMoneyPool;

class TheftEndPanel : public engine::Component {
public:
    using Callback = std::function<void()>;
    static constexpr float FadeDuration = 0.25f;
    static constexpr float NextHoldDuration = 0.2f;
    static constexpr float RewardedStepDelay = 1.25f;
    static constexpr float RewardedNewsScale = 0.8f;
    static constexpr engine::Vector2 RewardedNewsPosition{0, 150};

    // Scene-wired.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Label> title;
    engine::Ref<engine::Label> nextText;
    engine::Ref<engine::Label> currentMoneyText;
    engine::Ref<engine::Image> newsImage;
    engine::Sprite caughtSprite;
    engine::Sprite stalledSprite;
    engine::Sprite robbedSprite;
    engine::Ref<engine::UiRect> newsParent;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Button> rewardedButton;
    engine::Ref<engine::SceneObject> rewardedParent;
    engine::Ref<engine::Label> rewardedText;
    engine::Ref<engine::Button> loseItButton;
    engine::Ref<engine::Label> loseItText;
    engine::Ref<UIMoneyPool> uiMoneyPool;

    void Render(TheftState state, const engine::Decimal& currentMoney, Callback onClose,
                const engine::Decimal& rewardedBonus);
    void OnClickNext();
    // Lose-it closes the panel like next.
    void OnClickLoseIt();
    void HandleRewardedTapped();

    bool IsShown() const;
    // The rewarded bonus is on offer (a caught thief with a bonus multiplier).
    bool OffersReward() const { return _offersReward; }
    // Lose-it can be tapped (the delay has passed).
    bool CanLoseIt() const;
    // onClose has been called.
    bool IsClosed() const { return _closed; }

private:
    void OfferReward();
    void OnRewardedSucceed();
    // Calls onClose the first time only.
    bool Close();

    Callback _onClose;
    engine::Decimal _rewardedBonus;
    engine::Decimal _currentMoney;
    bool _offersReward = false;
    bool _closed = false;
    bool _crediting = false;
    engine::TweenHandle _loseItDelay;
};
