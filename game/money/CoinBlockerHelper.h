// CoinBlockerHelper: the lid over the drawer's coin compartments. With the remote switch "closed_coin_slots"
// on, a new player's coin compartments start covered (their contents hidden, untouchable) and open for good,
// with a sparkle per compartment and a coin clink, on the first level in which coins are needed: the
// customer pays with a coin, or the change owed has a part below 1 (which no banknote can make up).
//
// Opening stores "has_unlocked_coins" = 1 at once and lifts the lid 0.5 s later. At each level start the lid
// is off at once (no effects) when the switch is off, the flag is present, or the player is past the
// catalogue's first coin payment.
//
// The level flow wires the catalogue question and the cash-payment event (see LevelFlow); every handler and
// delayed call has the helper or its objects as owner, so nothing outlives the level scene.
#pragma once

#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/ParticleBurst.h"

#include <functional>
#include <vector>

class CoinBlockerHelper : public engine::Component {
public:
    static constexpr const char* HasUnlockedCoinsKey = "has_unlocked_coins";
    static constexpr float UnlockDelay = 0.5f;
    // The lid's lift-off when the coins open.
    static constexpr float LiftHeight = 0.14f;
    static constexpr float LiftDuration = 0.35f;

    // Scene-wired. Whether a coin was among the payments of a level before (day, level); unwired, never.
    std::function<bool(int day, int level)> isFirstCoinAlreadyReceived;
    // The change the customer will expect on this level (total payment − price); unwired, none.
    std::function<engine::Decimal()> changeOwed;
    // The cover, the coin compartments' visible contents, their touch targets, and the opening effects.
    engine::Ref<engine::SceneObject> CoinBlocker;
    std::vector<engine::Ref<engine::SceneObject>> CoinDisplays;
    std::vector<engine::Ref<engine::BoxCollider>> CoinSlotColliders;
    std::vector<engine::Ref<engine::ParticleBurst>> Effects;

    void ShowBlocker();
    void HideBlocker();
    // The customer's cash as the payment phase starts (the level controller's OnCashPaymentReceived).
    // Opens the coins when a piece is below 1 or the change owed needs coins; nothing once they are open.
    void HandleCashPaymentReceived(const std::vector<engine::Decimal>& payment);
    // The lid off with the effects.
    void UnlockCoins();

    // The coin compartments are covered (also while the opening waits for its 0.5 s).
    bool IsBlocked() const { return _isBlocked; }
    // "has_unlocked_coins" is stored.
    static bool HasUnlockedCoins();

protected:
    void Start() override;

private:
    void SetCoinsReachable(bool reachable);

    bool _isBlocked = false;
    bool _isUnlocking = false;
};
