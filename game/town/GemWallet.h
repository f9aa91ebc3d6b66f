// GemWallet: the town's gem balance, kept in "town_gem_count" (40 for a new player). Every change is stored
// at once and then announced with OnWalletUpdated.
//
// No lower bound: a caller that removes more than there is leaves a negative balance (buying the plot does
// not compare). Sums saturate at the 32-bit limits instead of wrapping.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class GemWallet : public engine::Component {
public:
    static constexpr int StartingGems = 40;

    engine::Event<> OnWalletUpdated;

    static int GetGemCount();
    void AddGems(int amount);
    void RemoveGems(int amount);

private:
    void Store(long long balance);
};
