// AutoPlayChests: picking up the drawer's chest key during the change, as a player would.
#include "game/level/AutoPlayChests.h"

#include "game/level/AutoPlayChoices.h"
#include "game/money/CashRegister.h"
#include "game/money/CashRegisterSlot.h"

CashRegisterSlot* KeyToTake(const CashRegister& drawer, const AutoPlayChoices& choices) {
    if (!choices.Is("keys", "take"))
        return nullptr;
    for (const auto& slot : drawer.slots)
        if (slot && slot->HasKey)
            return slot.Get();
    return nullptr;
}
