// The daily objectives: counting, the popup's rows and the claims.
#include "game/liveops/DailyObjectivesProcessor.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/level/ApplicationManager.h"
#include "game/level/GameController.h"
#include "game/level/LevelCompletionInfo.h"
#include "game/liveops/DailyObjectivesView.h"
#include "game/progression/CosmeticShopHelper.h"
#include "game/services/Tracker.h"
#include "game/ui/UIController.h"
#include "platform/base/Decimal.h"
#include "platform/base/Log.h"
#include "platform/base/Saturating.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/services/CalendarClock.h"
#include "platform/services/UnixClock.h"

#include <chrono>
#include <climits>
#include <memory>
#include <vector>

namespace {

// A level's income as whole units: the nearest whole number, halves to the even neighbour; beyond the
// 32-bit range it stops at the end.
int WholeUnits(const engine::Decimal& income) {
    // Rounding comes before the range tests, so a value that rounds up to the limit is caught too.
    // An income of 12.5 becomes 12, and 13.5 becomes 14.
    const engine::Decimal rounded = engine::Decimal::Round(income, 0, engine::Decimal::Midpoint::ToEven);
    // Both limits are tested before the conversion, so ToInt32 receives only values strictly
    // inside the 32-bit range.
    if (rounded >= engine::Decimal(INT_MAX))
        return INT_MAX;
    if (rounded <= engine::Decimal(INT_MIN))
        return INT_MIN;
    return rounded.ToInt32();
}

} // namespace

// [SECTION] Start-up

bool DailyObjectivesProcessor::CanOpen() {
    // A temporary storage object reads the saved index here, since a static method has no
    // component to ask.
    return RemoteConfigAPI::IsDailyObjectivesActive() &&
           DailyObjectivesStorage().CurrentObjectiveIndex() < DailyObjectivesStorage::FinishedIndex;
}

// With the feature off or the chain over it returns before adding its listener, so finished levels
// are not counted. Otherwise it finds its helpers, drops stale progress and starts listening, in
// that order.
void DailyObjectivesProcessor::Start() {
    if (!CanOpen())
        return;
    if (!gameController)
        gameController = engine::World::Get().FindObjectOfType<GameController>(true);
    if (!cosmeticShopHelper)
        cosmeticShopHelper = gameController && gameController->cosmeticShopHelper
                                 ? gameController->cosmeticShopHelper.Get()
                                 : engine::World::Get().FindObjectOfType<CosmeticShopHelper>(true);
    // A day other than the one the progress was started on: unfinished progress is thrown away, a met
    // target waits to be claimed. A goal without a target is claimable at once and has nothing to lose.
    const SingleObjectiveConfig& current = Config().DailyObjectives[Storage.CurrentObjectiveIndex()];
    // Progress 3 of 5 started on day 40 is zeroed on day 41 and day 41 is stored as the start;
    // progress 5 of 5 is left alone, with its old day.
    if (Storage.LastStartedObjectiveDayOfYear() != DailyObjectivesStorage::Today() && current.Target() > 0 &&
        !current.IsMet(Storage.CurrentObjectiveProgress())) {
        Storage.SetCurrentObjectiveProgress(0);
        Storage.SetLastStartedObjectiveDayOfYear(DailyObjectivesStorage::Today());
    }
    if (gameController) {
        // The previous listener is removed first, so a repeated start does not count each level
        // twice.
        gameController->OnLevelCompleted.RemoveListener(_levelCompleted);
        _levelCompleted = gameController->OnLevelCompleted.AddListener(
            *this, [this](const LevelCompletionInfo& info) { HandleLevelCompleted(info); });
    }
}

const DailyObjectivesConfig& DailyObjectivesProcessor::Config() {
    // Kept once read, so the references that other methods hold into it stay valid and the targets
    // do not change while the component lives.
    if (!_config)
        _config = DailyObjectivesConfig::FromRemoteConfig();
    return *_config;
}

bool DailyObjectivesProcessor::IsCurrentTargetMet() {
    const int index = Storage.CurrentObjectiveIndex();
    // After the seventh claim the index points past the last objective, so it must be tested
    // before the list is indexed.
    if (index >= DailyObjectivesStorage::FinishedIndex)
        return false;
    return Config().DailyObjectives[index].IsMet(Storage.CurrentObjectiveProgress());
}

// [SECTION] Counting

void DailyObjectivesProcessor::HandleLevelCompleted(const LevelCompletionInfo& info) {
    const int index = Storage.CurrentObjectiveIndex();
    if (index >= DailyObjectivesStorage::FinishedIndex)
        return;
    const SingleObjectiveConfig& objective = Config().DailyObjectives[index];
    // A revenue objective gains the rounded income, so 12.5 adds 12; any other objective gains one
    // customer per completed level, whatever it earned.
    const int gain = objective.IsRevenueObjective() ? WholeUnits(info.IncomeFromLevel) : 1;
    // The sum stops at the 32-bit limit. Plain addition would overflow after the debug action has
    // stored the largest integer as progress.
    Storage.SetCurrentObjectiveProgress(engine::SaturatingAdd(Storage.CurrentObjectiveProgress(), gain));
}

// [SECTION] The popup

DailyObjectivesViewModel DailyObjectivesProcessor::GenerateEntryViewModels() {
    DailyObjectivesViewModel model;
    const int current = Storage.CurrentObjectiveIndex();
    const int today = DailyObjectivesStorage::Today();
    for (int i = 0; i < DailyObjectivesConfig::ObjectiveCount; ++i) {
        const int day = i + 1;
        if (i < current) {
            model.entryViewModels.push_back(std::make_shared<CompletedDailyObjectiveEntryViewModel>(day));
            continue;
        }
        const SingleObjectiveConfig& objective = Config().DailyObjectives[i];
        ObjectiveInfoViewModel info;
        info.CashReward = objective.CashReward;
        // The text depends on TargetRevenue alone: 0 or less picks the customers text, 1 or more
        // the revenue text.
        info.DailyObjectiveKey = objective.TargetRevenue < 1
                                     ? LocalisationKey::DAILY_OBJECTIVES_SERVE_CUSTOMERS
                                     : LocalisationKey::DAILY_OBJECTIVES_MAKE_REVENUE;
        info.Target = objective.Target();
        info.MoneySkinReward = objective.MoneySkinReward;
        info.EnvironmentReward = objective.EnvironmentReward;
        info.RegisterReward = objective.RegisterReward;
        // Progress is saved for the current objective only, so later rows are given none. In the
        // next branch, requiring an index above 0 lets the first objective open whatever finished
        // day is stored.
        if (i > current) {
            model.entryViewModels.push_back(std::make_shared<FutureDailyObjectiveEntryViewModel>(day, info));
        } else if (current > 0 && Storage.LastFinishedObjectiveDayOfYear() == today) {
            // The previous objective was claimed today: this one opens at the next local midnight.
            const std::int64_t now = engine::UnixClock::Now();
            // Both terms use the same clock reading, so the result is consistent: half a minute
            // before midnight gives 30 seconds.
            const std::chrono::seconds remaining(engine::CalendarClock::NextMidnight(now) - now);
            model.entryViewModels.push_back(
                std::make_shared<UpcomingDailyObjectiveEntryViewModel>(day, remaining));
        } else {
            info.Current = Storage.CurrentObjectiveProgress();
            model.entryViewModels.push_back(std::make_shared<ActiveDailyObjectiveEntryViewModel>(day, info));
        }
    }
    return model;
}

void DailyObjectivesProcessor::HandleDailyObjectivesButton() {
    if (!CanOpen() || !View)
        return;
    // Shown first: the rows' countdowns run only on an active popup.
    View->Show();
    View->Render(GenerateEntryViewModels());
    View->UpdateMoneyHUD();
    // Removed before it is added again, so reopening the popup leaves a single listener; two would
    // run the claim twice for one tap.
    View->OnClaimTapped.RemoveListener(_claimTapped);
    _claimTapped = View->OnClaimTapped.AddListener(*this, [this] { HandleClaimTapped(); });
}

void DailyObjectivesProcessor::CloseView() {
    // Tests the feature switch and not CanOpen, which is false after the seventh claim, when the
    // popup may still be on the screen and has to close.
    if (!RemoteConfigAPI::IsDailyObjectivesActive())
        return;
    if (uiController)
        uiController->ShowMainMenuDynamicButtons();
    if (View)
        View->Hide();
}

// Does not ask CanOpen, so after the last claim the rows can still be redrawn, all seven as
// completed.
void DailyObjectivesProcessor::Refresh() {
    if (View)
        View->Render(GenerateEntryViewModels());
}

// [SECTION] Claims

std::optional<CosmeticType> DailyObjectivesProcessor::SkinReward(const SingleObjectiveConfig& objective) {
    if (objective.MoneySkinReward)
        return CosmeticType::money;
    if (objective.EnvironmentReward)
        return CosmeticType::environment;
    if (objective.RegisterReward)
        return CosmeticType::cash_register;
    return std::nullopt;
}

// Checks the target, saves the move to the next objective, then hands out the reward. The order
// matters: once the state is saved, another tap is judged against the next objective and cannot be
// paid for this one again.
void DailyObjectivesProcessor::HandleClaimTapped() {
    const int k = Storage.CurrentObjectiveIndex();
    if (k >= DailyObjectivesStorage::FinishedIndex)
        return;
    // A second tap (another row, or a tap racing the redraw) must not claim an objective that is not met.
    if (!IsCurrentTargetMet() && Config().DailyObjectives[k].Target() > 0)
        return;
    const SingleObjectiveConfig objective = Config().DailyObjectives[k];
    // Reported with the zero-based index, so day 1 is tracked as 0.
    Tracker::TrackDailyObjectiveClaim(k);
    const int today = DailyObjectivesStorage::Today();
    // Claiming day 3 on calendar day 41 stores index 3, progress 0 and 41 in both day fields. The
    // matching finished day is what makes the day 4 row count down to midnight.
    Storage.SetCurrentObjectiveIndex(k + 1);
    Storage.SetCurrentObjectiveProgress(0);
    Storage.SetLastFinishedObjectiveDayOfYear(today);
    Storage.SetLastStartedObjectiveDayOfYear(today);

    // Cash returns early, so a skin flag set beside it pays nothing more.
    if (objective.CashReward > 0) {
        Pay(k, objective.CashReward);
        return;
    }
    const std::optional<CosmeticType> type = SkinReward(objective);
    if (!type) {
        // Nothing to pay: the chain moves on.
        Refresh();
        return;
    }
    CosmeticShopHelper* shop = cosmeticShopHelper.Get();
    // A missing shop gives -1 and so shares the branch for no locked skin: the claim still pays
    // cash.
    const int item = shop ? shop->GetRandomLockedItem(*type) : -1;
    if (item < 0) {
        Pay(k, AllSkinsOwnedCash);
        return;
    }
    // The shop cannot be null here, because a null shop made the item negative and the method has
    // already returned.
    shop->SetUnlocked(*type, item);
    shop->SetLastSelected(*type, item);
    engine::Log::Info("Daily objective {} won skin {} of its kind", k + 1, item);
    // The shop shows the new skin on its tab; closing the shop brings the menu's side buttons back.
    if (uiController)
        uiController->OpenCosmeticShop(*type);
    if (View)
        View->Hide();
}

// Credits the money at once and delays only the drawing, so the balance does not depend on the
// animation or on a wired popup.
void DailyObjectivesProcessor::Pay(int rowIndex, int amount) {
    engine::Log::Info("Increment money by {}", amount);
    if (ApplicationManager::instance)
        ApplicationManager::instance->IncreaseTotalRevenue(RevenueIncreaseReason::daily_objective,
                                                           engine::Decimal(amount));
    if (!View)
        return;
    // The row index is the claimed objective's zero-based index, the same position its row has in
    // the list.
    View->AnimateMoneyIncome(rowIndex);
    engine::Ref<DailyObjectivesProcessor> self = this;
    // The callback holds a Ref and tests it together with the popup, since either may be gone when
    // the delay ends.
    engine::tween::DelayedCall(*this, RedrawDelay, [self] {
        if (!self || !self->View)
            return;
        self->View->UpdateMoneyHUD();
        // The menu's balance under the popup, too.
        if (self->uiController)
            self->uiController->SetTotalMoney(ApplicationManager::CurrentMoney());
        // Redrawn last: the claimed row turns to completed, and the next one starts its countdown.
        self->Refresh();
    });
}
