// The lobby's daily objectives step of the automated player.
#include "game/level/AutoPlayDaily.h"

#include "game/level/AutoPlayer.h"
#include "game/liveops/DailyObjectivesEntryView.h"
#include "game/liveops/DailyObjectivesProcessor.h"
#include "game/liveops/DailyObjectivesView.h"
#include "game/progression/CosmeticShopHelper.h"
#include "game/services/Localiser.h"
#include "game/ui/SideButton.h"
#include "game/ui/UIController.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiRect.h"

#include <fmt/format.h>
#include <string>

namespace {

// The current goal's row would show its Claim button.
bool IsReadyToClaim(DailyObjectivesProcessor& processor) {
    const int index = processor.Storage.CurrentObjectiveIndex();
    // At this index and beyond there is no current goal, and so no row to look up below.
    if (index >= DailyObjectivesStorage::FinishedIndex)
        return false;
    const auto rows = processor.GenerateEntryViewModels().entryViewModels;
    // The cast gives null when the row is of another kind, which then counts as not ready. The
    // pointer belongs to `rows`, so it is good only while that list lives.
    const auto* active = dynamic_cast<const ActiveDailyObjectiveEntryViewModel*>(rows[index].get());
    return active && active->ObjectiveInfoViewModel.Current >= active->ObjectiveInfoViewModel.Target;
}

// Tells what claiming the goal at `index` will give, counting goals from 1 in the text: index 0
// prints as "daily goal 1". The index must be that of an unfinished goal, as it goes straight into
// the configured list. Cash is looked at first, so a goal with both cash and a skin is reported as
// cash.
std::string ClaimLine(DailyObjectivesProcessor& processor, int index) {
    const SingleObjectiveConfig& goal = processor.Config().DailyObjectives[index];
    if (goal.CashReward > 0)
        return fmt::format("daily goal {} {}", index + 1, FormatText("+{0:0.00}", {goal.CashReward}));
    const std::optional<CosmeticType> type = DailyObjectivesProcessor::SkinReward(goal);
    if (!type)
        return fmt::format("daily goal {} nothing", index + 1);
    CosmeticShopHelper* shop = processor.cosmeticShopHelper.Get();
    // With no shop helper, or no locked skin of this kind, the line names the fixed cash sum
    // instead of a skin.
    if (!shop || shop->GetLocked(*type).empty())
        return fmt::format("daily goal {} {} (every skin of its kind owned)", index + 1,
                           FormatText("+{0:0.00}", {DailyObjectivesProcessor::AllSkinsOwnedCash}));
    return fmt::format("daily goal {} skin", index + 1);
}

} // namespace

LobbyAction AutoPlayDailyStep(const AutoPlayChoices& choices) {
    auto* processor = engine::World::Get().FindObjectOfType<DailyObjectivesProcessor>();
    DailyObjectivesView* view = processor ? processor->View.Get() : nullptr;
    if (!processor || !view)
        return {};
    if (view->IsShown()) {
        // The panel is up but still appearing; a tap now could miss its buttons.
        if (!IsFullyShown(*view))
            return {LobbyAction::Kind::Wait, {}};
        const int index = processor->Storage.CurrentObjectiveIndex();
        // The index is checked against both the finished mark and the view's own row list, which
        // may be shorter, before it is used to pick a row.
        if (choices.Is("daily", "claim") && index < DailyObjectivesStorage::FinishedIndex &&
            static_cast<std::size_t>(index) < view->Entries.size() && view->Entries[index]) {
            DailyObjectivesEntryView& row = *view->Entries[index];
            if (row.Claim && row.Claim->interactable && row.Claim->GetSceneObject().ActiveInHierarchy()) {
                const auto point = UiTapPoint(*row.Claim);
                // Printed before the tap is handed back, while the locked skins are still those
                // from before the claim. Without a tap point nothing is printed, so a later call
                // can still report the goal.
                if (point)
                    PrintAutoPlayLine(ClaimLine(*processor, index));
                return TapAt(point);
            }
        }
        // Nothing (more) to claim: close it.
        return view->Close ? TapAt(UiTapPoint(*view->Close)) : LobbyAction{};
    }
    // The readiness test comes last because it builds the view models of the rows; the cheaper
    // tests spare that work when the panel would not be opened anyway.
    if (!choices.Is("daily", "claim") || !DailyObjectivesProcessor::CanOpen() || !IsReadyToClaim(*processor))
        return {};
    UIController* ui = processor->uiController.Get();
    SideButton* side = ui ? ui->dailyObjectivesButton.Get() : nullptr;
    auto* rect = side ? side->GetComponent<engine::UiRect>() : nullptr;
    // A button that is missing, disabled or hidden ends the step with an empty action instead of a
    // wait, so the automated player does not stand waiting for a button that may not come.
    if (!side || !rect || !side->IsEnabled || !side->GetSceneObject().ActiveInHierarchy())
        return {};
    // Still sliding in: wait until it rests.
    if (rect->AnchoredPosition().x != side->RestingPosition())
        return {LobbyAction::Kind::Wait, {}};
    // This tap only opens the panel; the claim follows in a later call, through the IsShown branch
    // above.
    return TapAt(UiTapPoint(*side));
}
