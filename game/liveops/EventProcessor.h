// EventProcessor: joins the timed events to the level scene: it counts income and served customers into the
// active event, hands the panel its view model, and pays the claims (cash, or a random locked cosmetic of
// the step's kind, shown on the skin view and put on when that view closes).
//
// While enabled it listens to the panel's claims and to the balance's increases; the balance's manager may
// not exist yet when the level scene starts, so that subscription is tried again every second until it
// takes.
#pragma once

#include "game/level/RevenueIncreaseReason.h"
#include "game/liveops/EventProgressionViewModel.h"
#include "game/progression/CosmeticType.h"
#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

#include <functional>
#include <memory>

class ApplicationManager;
class CosmeticShopHelper;
class EventProgressionView;
class SkinClaimedView;
class UIController;

class EventProcessor : public engine::Component {
public:
    static constexpr float SubscribeRetrySeconds = 1.0f;

    // Scene-wired.
    engine::Ref<UIController> uiController;
    engine::Ref<EventProgressionView> eventProgressionView;
    engine::Ref<CosmeticShopHelper> cosmeticShopHelper;
    // Announces a won cosmetic; without it the item is put on at once.
    engine::Ref<SkinClaimedView> skinClaimedView;

    // Income from sales and tips, rounded up to whole units, counts for an event counting revenue.
    void HandleRevenueIncreasedBy(RevenueIncreaseReason reason, const engine::Decimal& amount);
    // Saves the claim of the active event's step and pays its reward; reports "event_claim".
    void HandleClaimRequested(int step);
    std::shared_ptr<const EventProgressionViewModel> GetProgressionViewModel();
    void IncrementServedCustomers();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine SubscribeToRevenue();
    void UnlockRandomCosmetic(CosmeticType type);

    engine::ListenerId _claimListener = 0;
    engine::ListenerId _revenueListener = 0;
    engine::Ref<ApplicationManager> _revenueSource;
    engine::RoutineHandle _subscribing;
};
