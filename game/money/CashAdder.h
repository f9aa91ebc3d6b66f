// A small control (a button in the scene) that adds money to the player's balance and shows the new total.
#pragma once

#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class CashAdder : public engine::Component {
public:
    // Raised with the new balance; the HUD's money counter listens.
    engine::Event<const engine::Decimal&> onBalanceChanged;

    // Adds `amount` to the balance (revenue reason none). Without the persistent manager nothing changes
    // and a warning is logged.
    void AddCash(int amount);
};
