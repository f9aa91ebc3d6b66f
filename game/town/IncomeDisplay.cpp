// The income label.
#include "game/town/IncomeDisplay.h"

#include "game/town/IncomeManager.h"
#include "platform/ui/Label.h"

#include <string>

// Draws the current income directly and later values from the event's argument; the direct drawing
// covers an update raised before this component subscribed.
void IncomeDisplay::Start() {
    if (!incomeManager)
        return;
    incomeManager->OnIncomeChanged.AddListener(*this, [this](int income) { Render(income); });
    Render(incomeManager->GetHourlyIncome());
}

void IncomeDisplay::Render(int income) {
    if (incomeText)
        incomeText->text = std::to_string(income) + "/h";
}
