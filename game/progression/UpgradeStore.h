// UpgradeStore: the main menu's store upgrade control. Set up with the level it upgrades from, the balance
// and the cost, it draws its button (affordable, not, or paid by a video), shakes when the player can pay,
// and on a tap pays (cash or video), plays the upgrade sound over a quieter ambience and hands the purchase
// to the callback it was given.
//
// The payment alternates: after a cash upgrade an unaffordable next one may be offered for a video (when
// "rewarded_video_store_upgrade" is on and a video is ready); after a video upgrade the next one is cash.
// The flag "LastStoreUpgradeWithCash" is saved at the tap.
#pragma once

#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Tween.h"

#include <functional>

class UpgradeStoreButton;

class UpgradeStore : public engine::Component {
public:
    using UpgradeRequest = std::function<void(bool paidInCash)>;

    static constexpr const char* LastPaymentKey = "LastStoreUpgradeWithCash";
    // The shake: ±ShakeAngle degrees about the facing axis, then a rest.
    static constexpr float ShakeAngle = 5.0f;
    static constexpr float ShakeRest = 0.5f;
    static constexpr float ShakeStopDuration = 0.05f;
    // The ambience steps back this long for the upgrade sound.
    static constexpr float AmbienceFadeSeconds = 2.0f;

    // [SECTION] Scene-wired
    engine::Ref<UpgradeStoreButton> upgradeButton;

    // The level the button was set up for.
    int currentLevel = 0;

    // Sets the button up for the upgrade from `currLevel`, costing `requiredMoney`; shakes when affordable
    // (without end from level 0, once otherwise).
    void Render(int currLevel, const engine::Decimal& totalMoney, const engine::Decimal& requiredMoney,
                UpgradeRequest onUpgradeRequest);
    // Redraws for a new balance, same cost and level. The tap only answers when affordable or a video pays.
    void ShowButton(const engine::Decimal& totalMoney);
    // No further upgrades: the "coming soon" design and no tap handler.
    void Disable();

    const engine::Decimal& RequiredMoney() const { return _requiredMoney; }
    // Set up for an upgrade (Render) and not disabled since: ShowButton may redraw it.
    bool IsOffered() const { return _isOffered; }
    bool IsRewardedVideoOffered() const { return _isRewardedVideoOffered; }
    // A tap reaches the purchase (affordable or paid by a video, and not disabled).
    bool HasTapHandler() const { return _tapListener != 0; }
    bool IsShaking() const { return _shakeAnim.IsActive(); }

protected:
    void OnDestroy() override;

private:
    void RemoveTapHandler();
    void Shake();
    void StopShake();
    void OnUpgradeTapped();
    void PerformUpgrade();

    UpgradeRequest _onUpgradeRequest = [](bool) {};
    engine::Decimal _requiredMoney;
    bool _isRewardedVideoOffered = false;
    bool _isOffered = false;
    engine::ListenerId _tapListener = 0;
    // The running shake sequence, or none.
    engine::Sequence _shakeAnim;
};
