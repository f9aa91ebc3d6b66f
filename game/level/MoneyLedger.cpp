// The level's money book: holders and credits.
#include "game/level/MoneyLedger.h"

#include <vector>

namespace {

// Keeps one book for the whole process, made on first use, in which callbacks report money held
// elsewhere and credits add up. Held sums are asked for afresh on each call, while credits stay
// until BeginLevel clears them.
struct HolderEntry {
    engine::Ref<engine::Component> owner;
    std::string name;
    MoneyLedger::Holder holder;
};

struct Book {
    std::vector<HolderEntry> holders;
    engine::Decimal credited;
};

Book& TheBook() {
    static Book book;
    return book;
}

} // namespace

void MoneyLedger::AddHolder(engine::Component& owner, std::string name, Holder holder) {
    TheBook().holders.push_back({engine::Ref<engine::Component>(&owner), std::move(name), std::move(holder)});
}

void MoneyLedger::Credit(const engine::Decimal& amount) {
    TheBook().credited += amount;
}

engine::Decimal MoneyLedger::HeldOutsideTheDrawer() {
    auto& holders = TheBook().holders;
    // Entries whose owner is gone are dropped before any callback runs, since a callback may reach
    // into its owner.
    std::erase_if(holders, [](const HolderEntry& entry) { return !entry.owner; });
    engine::Decimal held;
    for (const HolderEntry& entry : holders)
        held += entry.holder();
    return held;
}

engine::Decimal MoneyLedger::Credited() {
    return TheBook().credited;
}

void MoneyLedger::BeginLevel() {
    TheBook().credited = engine::Decimal();
}
