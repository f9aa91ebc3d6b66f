// The tip-box bonus panel.
#include "game/modes/TipboxBonusPanel.h"

#include "game/modes/TipboxBonusLabel.h"
#include "game/services/Localiser.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Label.h"

#include <algorithm>

// Lays a store's levels onto a fixed row of slots. Show keeps the close callback, hides the slots,
// then turns on and fills the ones it needs, asking BonusOfLevel for the percentages;
// HandleOKTapped later uses up the callback.
int TipboxBonusPanel::BonusOfLevel(const std::vector<int>& bonusList, int level) {
    if (level <= 0 || bonusList.empty())
        return 0;
    // With a list of {0, 5, 10}, level 7 reads index min(7, 2) = 2 and gives 10.
    return bonusList[static_cast<std::size_t>(std::min<long long>(level, std::ssize(bonusList) - 1))];
}

void TipboxBonusPanel::Show(const std::vector<int>& bonusList, int start, int current, int end,
                            bool isLastShop, std::function<void()> onClose) {
    _onClose = std::move(onClose);
    if (Title)
        Title->text = Localiser::Get(LocalisationKey::STORE_LEVEL);
    if (Footer)
        Footer->text = Localiser::Get(LocalisationKey::NEXT);
    // The loop below touches only the slots it fills, so slots left on by an earlier, longer store
    // must be hidden first.
    for (const auto& label : labels)
        if (label)
            label->GetSceneObject().SetActive(false);

    const int n = end - start;
    for (int i = 0; i <= n; ++i) {
        const bool last = i == n;
        // A store longer than the panel shows its first nine levels and its last.
        if (!last && i >= SlotCount - 1)
            continue;
        // Levels 5 to 8 put 5, 6 and 7 in slots 0 to 2 and 8 in slot 9. Levels 1 to 15 put 1 to 9
        // in slots 0 to 8 and 15 in slot 9.
        const std::size_t index = last ? SlotCount - 1 : static_cast<std::size_t>(i);
        if (index >= labels.size() || !labels[index])
            continue;
        TipboxBonusLabel& slot = *labels[index];
        const int level = start + i;
        slot.GetSceneObject().SetActive(true);
        slot.SetLevel(level);
        if (!last)
            slot.SetBonus(BonusOfLevel(bonusList, level));
        else if (isLastShop)
            slot.SetComingSoon();
        else
            slot.SetNewStore();
        if (level > current)
            slot.SetPassive();
        else
            slot.SetActive();
        if (level == current)
            slot.Animate();
    }
}

void TipboxBonusPanel::HandleOKTapped() {
    // Taken out and cleared before the call, so a second tap finds nothing and a Show made from
    // inside the callback keeps its new one.
    auto onClose = std::move(_onClose);
    _onClose = {};
    if (onClose)
        onClose();
}
