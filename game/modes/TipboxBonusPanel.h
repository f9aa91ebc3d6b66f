// TipboxBonusPanel: after a store upgrade, the tip bonus of each level of the current store in ten slots,
// the level just reached popping; the last level's slot (always the tenth) reads "New store", or "Coming
// soon" in the last store. Slots between a short store's next-to-last level and the tenth stay hidden.
//
// Each slot shows the bonus its level brings to the tips (the bonus list's entry at the level, the last
// entry past the list's end), so the panel and the tips agree. OK reports onClose once per showing.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <functional>
#include <vector>

class TipboxBonusLabel;

namespace engine {
class Button;
class Label;
} // namespace engine

class TipboxBonusPanel : public engine::Component {
public:
    static constexpr int SlotCount = 10;

    // Scene-wired: the ten slots in order.
    engine::Ref<engine::Label> Title;
    engine::Ref<engine::Label> Footer;
    std::vector<engine::Ref<TipboxBonusLabel>> labels;
    engine::Ref<engine::Button> okButton;

    void Show(const std::vector<int>& bonusList, int start, int current, int end, bool isLastShop,
              std::function<void()> onClose);
    // Bound to the OK button.
    void HandleOKTapped();

    // The bonus a slot of level `level` shows.
    static int BonusOfLevel(const std::vector<int>& bonusList, int level);

private:
    std::function<void()> _onClose;
};
