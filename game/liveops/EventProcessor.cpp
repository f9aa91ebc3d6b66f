// The timed events in the level scene.
#include "game/liveops/EventProcessor.h"

#include "game/level/ApplicationManager.h"
#include "game/liveops/EventProgressionView.h"
#include "game/liveops/EventsAPI.h"
#include "game/progression/CosmeticShopHelper.h"
#include "game/progression/SkinClaimedView.h"
#include "game/services/Tracker.h"
#include "platform/base/Log.h"

#include <climits>
#include <cmath>

// Links the level scene with EventsAPI in both directions. Income and served customers go in as
// progress; a tapped step goes in as a claim and comes back as a reward to pay. Enabling starts
// both subscriptions and disabling undoes them.
void EventProcessor::OnEnable() {
    if (EventProgressionView* view = eventProgressionView.Get())
        _claimListener = view->OnClaimed.AddListener(*this, [this](int step) { HandleClaimRequested(step); });
    _subscribing = StartRoutine(SubscribeToRevenue());
}

void EventProcessor::OnDisable() {
    if (EventProgressionView* view = eventProgressionView.Get())
        view->OnClaimed.RemoveListener(_claimListener);
    // Empty when the manager never appeared while enabled; there is no listener to remove then.
    if (ApplicationManager* manager = _revenueSource.Get())
        manager->OnRevenueIncreasedBy.RemoveListener(_revenueListener);
    // Emptied so that a later disable, before a new subscription has taken, does not reuse the old
    // listener id.
    _revenueSource.Reset();
    // A retry still waiting stops with the component.
}

engine::Routine EventProcessor::SubscribeToRevenue() {
    // Tested before the first wait, so a manager that already exists is taken without the second's
    // delay.
    while (!ApplicationManager::instance)
        co_await engine::WaitForSeconds{SubscribeRetrySeconds};
    // Remembered so that OnDisable unsubscribes from this same manager even if the instance has
    // changed since.
    _revenueSource = ApplicationManager::instance;
    _revenueListener = _revenueSource->OnRevenueIncreasedBy.AddListener(
        *this, [this](RevenueIncreaseReason reason, const engine::Decimal& amount) {
            HandleRevenueIncreasedBy(reason, amount);
        });
}

void EventProcessor::HandleRevenueIncreasedBy(RevenueIncreaseReason reason, const engine::Decimal& amount) {
    // The event_reward paid for a claim is turned away here, so a claim cannot advance the event's
    // own progress.
    if (reason != RevenueIncreaseReason::sales && reason != RevenueIncreaseReason::tips)
        return;
    // As a single-precision number, rounded up: 12.01 counts 13.
    const float units = std::ceil(amount.ToFloat());
    // Written as a negation so that NaN, for which every comparison is false, is dropped along
    // with zero and negative amounts.
    if (!(units >= 1))
        return;
    // 2147483520 is the largest float below 2^31. Converting a float beyond int's range is
    // undefined, so from there on INT_MAX is passed.
    EventsAPI::IncrementRevenue(units >= 2147483520.0f ? INT_MAX : static_cast<int>(units));
}

void EventProcessor::HandleClaimRequested(int step) {
    // The claim is saved before anything is paid. An empty step comes back when there is no active
    // event or no such step, and then no branch below pays.
    const MissionStepConfig reward = EventsAPI::ClaimReward(step);
    // Cash is tested first and one branch runs, so a step whose cosmetic was exchanged pays its
    // cash.
    if (reward.Cash > 0) {
        if (ApplicationManager* manager = ApplicationManager::instance.Get())
            manager->IncreaseTotalRevenue(RevenueIncreaseReason::event_reward, engine::Decimal(reward.Cash));
    } else if (reward.Money) {
        UnlockRandomCosmetic(CosmeticType::money);
    } else if (reward.Environment) {
        UnlockRandomCosmetic(CosmeticType::environment);
    } else if (reward.Register) {
        UnlockRandomCosmetic(CosmeticType::cash_register);
    }
    Tracker::TrackEventClaim(step);
}

std::shared_ptr<const EventProgressionViewModel> EventProcessor::GetProgressionViewModel() {
    return EventsAPI::GetProgressionViewModel(cosmeticShopHelper.Get());
}

void EventProcessor::IncrementServedCustomers() {
    EventsAPI::IncrementServedCustomers();
}

void EventProcessor::UnlockRandomCosmetic(CosmeticType type) {
    CosmeticShopHelper* cosmetics = cosmeticShopHelper.Get();
    if (!cosmetics)
        return;
    const int id = cosmetics->GetRandomLockedItem(type);
    if (id < 0)
        return;
    // Unlocked before the view opens, so ownership does not depend on the player closing it; only
    // wearing the item waits.
    cosmetics->SetUnlocked(type, id);
    SkinClaimedView* view = skinClaimedView.Get();
    if (!view) {
        cosmetics->SetLastSelected(type, id);
        return;
    }
    // The new item is put on when the player closes the view.
    engine::Ref<CosmeticShopHelper> owner = *cosmetics;
    // The callback holds a reference, not the raw pointer, because the helper may be gone by the
    // time the view closes.
    view->Render(LocalisationKey::EVENT_TITLE_CHRISTMAS, type, id, [owner, type, id] {
        if (CosmeticShopHelper* helper = owner.Get())
            helper->SetLastSelected(type, id);
    });
}
