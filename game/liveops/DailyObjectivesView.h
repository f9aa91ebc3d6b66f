// DailyObjectivesView: the daily objectives popup — the title, seven "Day N" rows, the player's balance,
// and the money flight from a claimed row. Fades in and out (FadeInOutBehaviour).
#pragma once

#include "game/liveops/DailyObjectivesViewModel.h"
#include "game/ui/FadeInOutBehaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

#include <vector>

class DailyObjectivesEntryView;
class UIMoneyPool;
namespace engine {
class Button;
class Label;
} // namespace engine

class DailyObjectivesView : public FadeInOutBehaviour {
public:
    // Scene-wired: the title, the seven rows in day order, the money flight and the balance label.
    engine::Ref<engine::Label> Title;
    std::vector<engine::Ref<DailyObjectivesEntryView>> Entries;
    engine::Ref<UIMoneyPool> MoneyPool;
    engine::Ref<engine::Label> MoneyAmount;
    // The close button (wired to the processor's CloseView).
    engine::Ref<engine::Button> Close;

    // Raised when a row's Claim button is tapped.
    engine::Event<> OnClaimTapped;

    // The title, then row k drawn from entry k of the model, its Claim raising OnClaimTapped.
    void Render(const DailyObjectivesViewModel& model);
    // Money flies from row `index`'s reward to the balance.
    void AnimateMoneyIncome(int index);
    // The balance label shows the saved balance ("{0:0.00}").
    void UpdateMoneyHUD();
    void HandleClaimTapped();
};
