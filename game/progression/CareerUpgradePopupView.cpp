// The career popup.
#include "game/progression/CareerUpgradePopupView.h"

#include "game/services/Localiser.h"

#include <string>

// Fills the popup's rows, stores the OK handler and starts the showing; OnOKTapped later hands
// control back through that handler. With bottomRank 6 and lastHighlightedIndex 1, rows 6 and 7
// are lit and rows 8 to 10 are not. Missing rows are skipped, and a missing bonus leaves its
// description empty.
void CareerUpgradePopupView::Render(int bottomRank, const std::vector<std::string>& bonuses,
                                    const std::string& nextTitle, int lastHighlightedIndex,
                                    std::function<void()> onOKTapped) {
    if (OK)
        OK->text = Localiser::Get(LocalisationKey::OK);
    if (Title)
        Title->text = Localiser::Get(LocalisationKey::CAREER_UPGRATE_POPUP_TITLE);
    for (int i = 0; i < RowCount && i < static_cast<int>(Rows.size()); ++i) {
        CareerRankRowView* row = Rows[static_cast<std::size_t>(i)].Get();
        if (!row)
            continue;
        const std::string rank = std::to_string(bottomRank + i);
        if (i < RowCount - 1) {
            const bool lit = lastHighlightedIndex >= i;
            const std::string bonus =
                i < static_cast<int>(bonuses.size()) ? bonuses[static_cast<std::size_t>(i)] : std::string();
            row->Render(rank, bonus, lit, lit);
        } else {
            row->Render(rank, nextTitle, lastHighlightedIndex > RowCount - 2, false);
        }
    }
    _onOkTapped = std::move(onOKTapped);
    Show();
}

void CareerUpgradePopupView::OnOKTapped() {
    if (!_onOkTapped)
        return;
    // The handler is moved out and the member emptied before the call, so a second tap finds
    // nothing, and a handler set by a new Render during the call is not wiped.
    auto onOk = std::move(_onOkTapped);
    _onOkTapped = {};
    onOk();
}
