// The closed coin compartments: covered at level start, opened by the first level that needs coins.
#include "game/money/CoinBlockerHelper.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/level/ApplicationManager.h"
#include "game/services/AudioController.h"
#include "platform/base/KeyValueStore.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"

#include <algorithm>

using engine::Decimal;

bool CoinBlockerHelper::HasUnlockedCoins() {
    return engine::KeyValueStore::Instance().HasKey(HasUnlockedCoinsKey);
}

void CoinBlockerHelper::Start() {
    int day = 1, level = 1;
    if (ApplicationManager* manager = ApplicationManager::instance.Get()) {
        day = manager->GetDay();
        level = manager->GetLevel();
    }
    const bool alreadyPast = isFirstCoinAlreadyReceived && isFirstCoinAlreadyReceived(day, level);
    if (!RemoteConfigAPI::IsClosedCoinSlotsEnabled() || HasUnlockedCoins() || alreadyPast) {
        HideBlocker();
        return;
    }
    // The cash-payment event reaches HandleCashPaymentReceived through the level flow's wiring; it acts only
    // while the lid is on.
    ShowBlocker();
}

void CoinBlockerHelper::SetCoinsReachable(bool reachable) {
    for (const auto& display : CoinDisplays)
        if (display)
            display->SetActive(reachable);
    for (const auto& collider : CoinSlotColliders)
        if (collider)
            collider->SetEnabled(reachable);
}

void CoinBlockerHelper::ShowBlocker() {
    _isBlocked = true;
    SetCoinsReachable(false);
    if (CoinBlocker)
        CoinBlocker->SetActive(true);
}

void CoinBlockerHelper::HideBlocker() {
    _isBlocked = false;
    SetCoinsReachable(true);
    if (CoinBlocker)
        CoinBlocker->SetActive(false);
}

void CoinBlockerHelper::HandleCashPaymentReceived(const std::vector<Decimal>& payment) {
    if (!_isBlocked || _isUnlocking)
        return;
    const bool paidWithCoin = std::any_of(payment.begin(), payment.end(),
                                          [](const Decimal& piece) { return piece < Decimal::One(); });
    // Change such as 2.50 can only be handed back from the coin compartments: a sale that needs it must not
    // be left without them, whether or not a coin was paid.
    const Decimal change = changeOwed ? changeOwed() : Decimal::Zero();
    const bool changeNeedsCoins = change > Decimal::Zero() && Decimal::Truncate(change) != change;
    if (!paidWithCoin && !changeNeedsCoins)
        return;
    _isUnlocking = true;
    auto& store = engine::KeyValueStore::Instance();
    store.SetInt(HasUnlockedCoinsKey, 1);
    store.Save();
    engine::tween::DelayedCall(*this, UnlockDelay, [this] { UnlockCoins(); });
}

void CoinBlockerHelper::UnlockCoins() {
    _isBlocked = false;
    _isUnlocking = false;
    SetCoinsReachable(true);
    for (const auto& effect : Effects)
        if (effect) {
            effect->GetSceneObject().SetActive(true);
            effect->Play();
        }
    if (AudioController* audio = AudioController::instance.Get())
        audio->PlayCoinPlaced();
    engine::SceneObject* lid = CoinBlocker.Get();
    if (!lid)
        return;
    // The lid lifts off and is gone; the tween belongs to the lid.
    engine::Transform& transform = lid->GetTransform();
    engine::Ref<engine::SceneObject> lidRef = CoinBlocker;
    engine::tween::Kill(*lid);
    engine::tween::MoveLocalY(transform, transform.LocalPosition().y + LiftHeight, LiftDuration)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([lidRef] {
            if (lidRef)
                lidRef->SetActive(false);
        });
    engine::tween::Scale(transform, 0.2f, LiftDuration).SetEase(engine::Ease::InQuad);
}
