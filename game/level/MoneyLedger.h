// The bookkeeping of one level's money, for the checks that no money is made or lost (the monkey checks it
// after every frame): what is held outside the drawer, and what the game put into the level on purpose.
//
// The drawer's counts and the register's own tally of what the customer paid in are read by the check
// itself. A feature that holds the level's money somewhere else (a thief's bag, a tip box, a second
// customer's hand) adds a holder that answers what it holds now; a feature that brings new money into the
// drawer (a video's refill of a compartment) credits it. Holders live as long as their owner.
#pragma once

#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"

#include <functional>
#include <string>

class MoneyLedger {
public:
    using Holder = std::function<engine::Decimal()>;

    static void AddHolder(engine::Component& owner, std::string name, Holder holder);
    static void Credit(const engine::Decimal& amount);

    // What every living holder holds now.
    static engine::Decimal HeldOutsideTheDrawer();
    // Everything credited since the level began.
    static engine::Decimal Credited();
    // A new level: the credits start again from nothing (holders go with their owners).
    static void BeginLevel();
};
