// CareerUpgradePopupView: the popup after a rank was bought — the current group of five ranks, bottom to
// top, with the bonuses of the first four and the next career title at the top; the ranks reached lit.
#pragma once

#include "game/progression/CareerRankRowView.h"
#include "game/ui/FadeInOutBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <functional>
#include <string>
#include <vector>

class CareerUpgradePopupView : public FadeInOutBehaviour {
public:
    static constexpr int RowCount = 5;

    // Scene-wired: the five rows, bottom to top; the OK button and its label; the title.
    std::vector<engine::Ref<CareerRankRowView>> Rows;
    engine::Ref<engine::Label> OK;
    engine::Ref<engine::Button> OKButton;
    engine::Ref<engine::Label> Title;

    // Rows 0–3 show ranks bottomRank … bottomRank + 3 with bonuses[i], lit (and gold) up to
    // lastHighlightedIndex; row 4 shows bottomRank + 4 with nextTitle, lit when lastHighlightedIndex > 3,
    // never gold. Then the popup fades in.
    void Render(int bottomRank, const std::vector<std::string>& bonuses, const std::string& nextTitle,
                int lastHighlightedIndex, std::function<void()> onOKTapped);
    // Bound to the OK button: answers once per showing.
    void OnOKTapped();

private:
    std::function<void()> _onOkTapped;
};
