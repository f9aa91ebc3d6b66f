// A thief level's values, read from the levels document and handed to the level unchanged.
#pragma once

struct TheftConfig {
    // The share of the drawer's saved banknote total that the thief demands; at most 1.
    double MoneyDemand = 0;
    // Seconds for one full back-and-forth sweep of the alarm button's hand.
    double FingerPeriod = 0;

    template <class M>
    void MapFields(M& m) {
        m("MoneyDemand", MoneyDemand);
        m("FingerPeriod", FingerPeriod);
    }
};
