// The store upgrade control's offer, shake and purchase.
#include "game/progression/UpgradeStore.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/progression/LevelObjectUnlocker.h"
#include "game/progression/UpgradeStoreButton.h"
#include "game/services/AdsAPI.h"
#include "game/services/AudioController.h"
#include "platform/base/KeyValueStore.h"
#include "platform/engine/Transform.h"

namespace {

// Without an unlocker in the scene, the limit comes from a default-built ladder.
int HighestLevel() {
    if (const LevelObjectUnlocker* unlocker = LevelObjectUnlocker::Instance.Get())
        return unlocker->MaxAllowedUpgradeLevel();
    return StoreUpgradeLadder().MaxAllowedUpgradeLevel();
}

} // namespace

void UpgradeStore::OnDestroy() {
    // The listener captures this, so it must not stay on the button after the control is gone.
    RemoveTapHandler();
}

void UpgradeStore::Render(int currLevel, const engine::Decimal& totalMoney,
                          const engine::Decimal& requiredMoney, UpgradeRequest onUpgradeRequest) {
    // An empty std::function throws when called; the no-op lets PerformUpgrade call the request
    // without a check.
    _onUpgradeRequest = onUpgradeRequest ? std::move(onUpgradeRequest) : [](bool) {};
    // Cost and level are stored first because ShowButton compares against _requiredMoney and Shake
    // picks its loop count from currentLevel.
    _requiredMoney = requiredMoney;
    currentLevel = currLevel;
    _isOffered = true;
    ShowButton(totalMoney);
    if (totalMoney >= _requiredMoney)
        Shake();
}

void UpgradeStore::ShowButton(const engine::Decimal& totalMoney) {
    // Each redraw drops the old listener before adding one; otherwise redraws would pile up and
    // one tap would buy several times.
    RemoveTapHandler();
    const bool affordable = totalMoney >= _requiredMoney;
    // Being short of money isn't enough: the last payment must also have been cash. The flag
    // defaults to 0, so no video is offered before a first cash upgrade.
    _isRewardedVideoOffered = !affordable && RemoteConfigAPI::RewardedVideoForStoreUpgrade() &&
                              engine::KeyValueStore::Instance().GetInt(LastPaymentKey, 0) == 1 &&
                              AdsAPI::IsRewardedVideoAvailable();
    if (upgradeButton) {
        upgradeButton->Render(_requiredMoney, affordable, _isRewardedVideoOffered);
        if (affordable || _isRewardedVideoOffered)
            _tapListener = upgradeButton->OnTapped.AddListener(*this, [this] { OnUpgradeTapped(); });
    }
}

void UpgradeStore::Disable() {
    _isOffered = false;
    RemoveTapHandler();
    StopShake();
    _isRewardedVideoOffered = false;
    if (upgradeButton)
        upgradeButton->SetDisabledDesign();
}

// Zero stands for no listener, which makes repeated calls harmless and is what HasTapHandler
// tests.
void UpgradeStore::RemoveTapHandler() {
    if (_tapListener != 0 && upgradeButton)
        upgradeButton->OnTapped.RemoveListener(_tapListener);
    _tapListener = 0;
}

// One round swings for 0.05 + 3 × 0.1 + 0.05 = 0.4 s and rests 0.5 s. The outer moves cover half
// the angle in half the time, so the speed stays even.
void UpgradeStore::Shake() {
    _shakeAnim.Kill();
    engine::Transform& t = GetTransform();
    _shakeAnim = engine::tween::CreateSequence(*this);
    _shakeAnim.Append(engine::tween::RotateLocal(t, {0, 0, ShakeAngle}, 0.05f))
        .Append(engine::tween::RotateLocal(t, {0, 0, -ShakeAngle}, 0.1f))
        .Append(engine::tween::RotateLocal(t, {0, 0, ShakeAngle}, 0.1f))
        .Append(engine::tween::RotateLocal(t, {0, 0, -ShakeAngle}, 0.1f))
        .Append(engine::tween::RotateLocal(t, {0, 0, 0}, 0.05f))
        .AppendInterval(ShakeRest);
    // The very first upgrade keeps calling; later ones shake once per set-up.
    _shakeAnim.SetLoops(currentLevel == 0 ? -1 : 1);
}

void UpgradeStore::StopShake() {
    if (!_shakeAnim.IsActive())
        return;
    _shakeAnim.Kill();
    _shakeAnim = {};
    // The kill can come in mid-swing, so the control is turned back upright.
    engine::tween::RotateLocal(GetTransform(), {0, 0, 0}, ShakeStopDuration);
}

void UpgradeStore::OnUpgradeTapped() {
    // Checked before any payment, so a tap at the top level neither plays a video nor changes the
    // saved flag.
    if (currentLevel >= HighestLevel())
        return;
    if (_isRewardedVideoOffered) {
        // A video that fails changes nothing: the level, the flag and the button stay as they are.
        AdsAPI::ShowRewarded(*this, [this] {
            engine::KeyValueStore::Instance().SetInt(LastPaymentKey, 0);
            PerformUpgrade();
        });
        return;
    }
    // Saved before the request runs, because the purchase sets the button up again and ShowButton
    // reads this flag to decide on a video.
    engine::KeyValueStore::Instance().SetInt(LastPaymentKey, 1);
    PerformUpgrade();
}

void UpgradeStore::PerformUpgrade() {
    if (AudioController* audio = AudioController::instance.Get()) {
        audio->FadeOutStoreAmbienceFor(AmbienceFadeSeconds);
        audio->PlayStoreUpgrade();
    }
    StopShake();
    // A copy: the purchase sets the button up again, which replaces the callback.
    const UpgradeRequest request = _onUpgradeRequest;
    // The argument is worked out before the call, so it tells how this upgrade was paid even
    // though the request may change the offer.
    request(!_isRewardedVideoOffered);
}
