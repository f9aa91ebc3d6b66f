// The daily objectives popup.
#include "game/liveops/DailyObjectivesView.h"

#include "game/level/ApplicationManager.h"
#include "game/liveops/DailyObjectivesEntryView.h"
#include "game/money/UIMoneyPool.h"
#include "game/services/Localiser.h"
#include "platform/ui/Label.h"

#include <cstddef>

// Fills the popup from a view model and passes claim taps on: a row's callback reaches
// HandleClaimTapped, which raises OnClaimTapped without naming the row. Drawing touches neither
// the balance label nor the money flight; their own methods do that when called.
void DailyObjectivesView::Render(const DailyObjectivesViewModel& model) {
    if (Title)
        Title->text = Localiser::Get(LocalisationKey::DAILY_OBJECTIVES_TITLE);
    for (std::size_t k = 0; k < Entries.size(); ++k) {
        DailyObjectivesEntryView* entry = Entries[k].Get();
        if (!entry)
            continue;
        // A row beyond the model's entries is still drawn, with null: given five entries, rows 5
        // and 6 receive null.
        entry->Render(k < model.entryViewModels.size() ? model.entryViewModels[k] : nullptr,
                      [this] { HandleClaimTapped(); });
    }
}

void DailyObjectivesView::AnimateMoneyIncome(int index) {
    if (!MoneyPool || index < 0 || static_cast<std::size_t>(index) >= Entries.size() || !Entries[index])
        return;
    MoneyPool->AnimateMoneyIncome(Entries[index]->RewardPosition(), 0);
}

void DailyObjectivesView::UpdateMoneyHUD() {
    // The balance is read at this moment; the label changes again only at the next call.
    if (MoneyAmount)
        MoneyAmount->text = FormatText("{0:0.00}", {ApplicationManager::CurrentMoney()});
}

void DailyObjectivesView::HandleClaimTapped() {
    OnClaimTapped.Invoke();
}
