// AdsAPI: interstitial pacing on the saved cooldown, and rewarded videos with their callbacks.
#include "game/services/AdsAPI.h"

#include "game/config/RemoteConfigAPI.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/services/FrameQueue.h"
#include "platform/services/UnixClock.h"

#include <charconv>
#include <string>
#include <utility>

using engine::AdManager;

// Passes the ad manager's events on to the game and the game's requests back to it, all through
// static state. After Init, readiness goes out through OnInitialized, a dismissed interstitial
// restarts the saved cooldown, and a video's result reaches the callbacks that ShowRewardedFor
// stored. ShouldShowInterstitials only decides, from the level rule or that cooldown; showing is a
// separate call. There is one slot for rewarded callbacks and their owner, filled by a request and
// emptied by its result.
engine::Event<> AdsAPI::OnInitialized;
bool AdsAPI::_isInitialized = false;
AdsAPI::Callback AdsAPI::_onRewardedSuccess;
AdsAPI::Callback AdsAPI::_onRewardedFail;
AdsAPI::Callback AdsAPI::_onRewardedReturn;
std::weak_ptr<engine::ObjectLife> AdsAPI::_rewardedOwner;
// Needed beside the weak pointer, because an empty one looks the same whether no owner was given
// or the owner's life record is gone. Only the second case may drop the callbacks.
bool AdsAPI::_rewardedHasOwner = false;
std::uint64_t AdsAPI::_subscribedGeneration = 0;
engine::ListenerId AdsAPI::_subscriptions[4] = {};

namespace {
constexpr const char* kNextInterstitialTimeKey = "next_inter_time";
}

// Old subscriptions go first, so a repeated call can't make one event run its handler twice.
void AdsAPI::Init() {
    Unsubscribe();
    AdManager& ads = AdManager::Instance();
    _subscribedGeneration = ads.Generation();
    _subscriptions[0] = ads.onInitialized.AddListener([] {
        _isInitialized = true;
        OnInitialized.Invoke();
    });
    _subscriptions[1] = ads.onInterstitialDismissed.AddListener([] { IncrementInterstatialTime(); });
    _subscriptions[2] = ads.onRewardedVideoClosed.AddListener([] { OnRewardedClosed(); });
    _subscriptions[3] =
        ads.onRewardedResult.AddListener([](engine::RewardedResult r) { OnRewardedResult(r); });
    // A manager that was ready before we listened would never say so again.
    if (ads.IsInitialized() && !_isInitialized) {
        // Set before the event is raised, so a listener that asks IsInitialized() gets true. On a
        // repeated Init the flag is already set and listeners aren't told again.
        _isInitialized = true;
        OnInitialized.Invoke();
    }
}

void AdsAPI::Unsubscribe() {
    AdManager& ads = AdManager::Instance();
    // Listener ids name listeners of the manager they were added to; a new manager has none of ours.
    if (_subscribedGeneration == ads.Generation()) {
        ads.onInitialized.RemoveListener(_subscriptions[0]);
        ads.onInterstitialDismissed.RemoveListener(_subscriptions[1]);
        ads.onRewardedVideoClosed.RemoveListener(_subscriptions[2]);
        ads.onRewardedResult.RemoveListener(_subscriptions[3]);
    }
    _subscribedGeneration = 0;
}

void AdsAPI::ResetState() {
    Unsubscribe();
    _isInitialized = false;
    _onRewardedSuccess = _onRewardedFail = _onRewardedReturn = nullptr;
    _rewardedOwner.reset();
    _rewardedHasOwner = false;
    OnInitialized.RemoveAllListeners();
}

// [SECTION] Interstitials

bool AdsAPI::ShouldShowInterstitials(int cumulativeLevel) {
    if (!AdManager::Instance().IsInterstitialReady())
        return false;
    const int start = RemoteConfigAPI::StartInterstitialsAfterLevel();
    if (cumulativeLevel < start)
        return false;
    const int everyNLevel = RemoteConfigAPI::ShowInterstitialEveryNLevel();
    if (everyNLevel != 0)
        return CalculateWithShowInEveryNLevel(start, everyNLevel, cumulativeLevel);
    return CalculateWithCooldownTimer();
}

bool AdsAPI::CalculateWithShowInEveryNLevel(int start, int everyNLevel, int cumulativeLevel) {
    // ShouldShowInterstitials has already ruled out zero, but this method is public and a
    // remainder by zero is undefined.
    if (everyNLevel == 0)
        return false;
    // In 64 bits: a start far below zero must not overflow the difference.
    const long long sinceStart = static_cast<long long>(cumulativeLevel) - start;
    return sinceStart % everyNLevel == 0;
}

bool AdsAPI::CalculateWithCooldownTimer() {
    // Strictly later: an end stored as 1060 still blocks at 1060 and allows from 1061. A missing
    // value reads as 0, so a new player has no cooldown to wait for.
    return engine::UnixClock::Now() > NextInterstitialTime();
}

std::int64_t AdsAPI::NextInterstitialTime() {
    const std::string text = engine::KeyValueStore::Instance().GetString(kNextInterstitialTimeKey, "0");
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number. For "12x" the parse itself succeeds with 12 but stops
    // before the x, so the end check is what rejects it; empty or overflowing text is caught by
    // the error code.
    if (error != std::errc() || end != text.data() + text.size()) {
        // A broken value must not stop interstitials for good, nor crash: it counts as no cooldown.
        engine::Log::Warning("[ADS] Unreadable interstitial time \"{}\"; treated as 0", text);
        return 0;
    }
    return value;
}

void AdsAPI::IncrementInterstatialTime() {
    engine::Log::Info("[ADS] Incremented Interstitial time");
    // Counted from now, not from the previous end, so repeated calls don't add up: at 1000 with a
    // frequency of 60 the end becomes 1060, whatever was stored before.
    const std::int64_t next = engine::UnixClock::Now() + RemoteConfigAPI::InterstitialFrequency();
    engine::KeyValueStore::Instance().SetString(kNextInterstitialTimeKey, std::to_string(next));
}

void AdsAPI::ShowInterstitial(Callback) {
    AdManager::Instance().ShowInterstitial();
}

// [SECTION] Rewarded videos

bool AdsAPI::IsRewardedVideoAvailable() {
    return AdManager::Instance().IsRewardedVideoAvailable();
}

void AdsAPI::ShowRewarded(Callback onSuccess, Callback onFail, Callback onReturn) {
    ShowRewardedFor(nullptr, std::move(onSuccess), std::move(onFail), std::move(onReturn));
}

void AdsAPI::ShowRewarded(const engine::Object& owner, Callback onSuccess, Callback onFail,
                          Callback onReturn) {
    ShowRewardedFor(&owner, std::move(onSuccess), std::move(onFail), std::move(onReturn));
}

void AdsAPI::ShowRewardedFor(const engine::Object* owner, Callback onSuccess, Callback onFail,
                             Callback onReturn) {
    if (!IsRewardedVideoAvailable()) {
        // Not stored: a video that is playing keeps its callbacks. The answer still comes on the next frame.
        std::weak_ptr<engine::ObjectLife> life = owner ? owner->Life() : nullptr;
        // onSuccess isn't captured, since this path can only fail. The lambda holds the owner's
        // life weakly and looks at it when it runs, so an owner destroyed in the meantime gets no
        // call.
        engine::FrameQueue::Post(
            [life, hasOwner = owner != nullptr, onFail = std::move(onFail), onReturn = std::move(onReturn)] {
                auto alive = life.lock();
                if (hasOwner && (!alive || alive->destroyed))
                    return;
                if (onReturn)
                    onReturn();
                if (onFail)
                    onFail();
            });
        return;
    }
    // Callbacks and owner are in place before the manager is asked to play, because
    // OnRewardedResult finds them only in these fields.
    _onRewardedSuccess = std::move(onSuccess);
    _onRewardedFail = std::move(onFail);
    _onRewardedReturn = std::move(onReturn);
    _rewardedOwner = owner ? owner->Life() : nullptr;
    _rewardedHasOwner = owner != nullptr;
    AdManager::Instance().ShowRewardedVideo();
}

bool AdsAPI::RewardedOwnerGone() {
    if (!_rewardedHasOwner)
        return false;
    auto life = _rewardedOwner.lock();
    return !life || life->destroyed;
}

void AdsAPI::OnRewardedResult(engine::RewardedResult result) {
    // Taken out before any is called, so a callback may ask for the next video without losing its own.
    Callback onSuccess = std::exchange(_onRewardedSuccess, nullptr);
    Callback onFail = std::exchange(_onRewardedFail, nullptr);
    Callback onReturn = std::exchange(_onRewardedReturn, nullptr);
    // Must be read before the two resets below, which erase what it looks at. Those resets in turn
    // come before the callbacks: a callback that asks for another video stores a new owner, and
    // clearing afterwards would wipe it.
    const bool ownerGone = RewardedOwnerGone();
    _rewardedOwner.reset();
    _rewardedHasOwner = false;
    if (ownerGone)
        return;
    if (onReturn)
        onReturn();
    if (result == engine::RewardedResult::Finished) {
        if (onSuccess)
            onSuccess();
    } else if (onFail) {
        onFail();
    }
}

// The close event carries no result, so the restart doesn't depend on whether the video was
// watched to the end.
void AdsAPI::OnRewardedClosed() {
    if (RemoteConfigAPI::ShouldRewardedVideoResetInterstitialTimer())
        IncrementInterstatialTime();
}

// [SECTION] Cross promotion

void AdsAPI::ShowCrossPromo(bool shouldShow) {
    if (shouldShow)
        AdManager::Instance().ShowCrossPromotion();
    else
        AdManager::Instance().HideCrossPromotion();
}
