// PlotOwnershipManager: buying the town's plot. BuyPlot takes the plot price from the wallet without
// comparing it with the balance (a new player's 40 gems cover the default 25), saves the plot as owned,
// recomputes the income and raises OnOwnershipUpdated. Once the plot is owned it does nothing.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class ConfigAPI;
class GemWallet;
class IncomeManager;

class PlotOwnershipManager : public engine::Component {
public:
    engine::Ref<GemWallet> gemWallet;
    engine::Ref<ConfigAPI> configAPI;
    engine::Ref<IncomeManager> incomeManager;

    engine::Event<> OnOwnershipUpdated;

    void BuyPlot();
    static bool OwnsPlot();
};
