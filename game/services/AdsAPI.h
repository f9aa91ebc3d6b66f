// AdsAPI: the game's only gateway to advertising. Decides when an interstitial may be shown, runs rewarded
// videos with their callbacks and keeps the interstitial cooldown (the saved "next_inter_time", Unix
// seconds as text, before which no interstitial shows while the cooldown decides).
//
// Interstitial rule for cumulative level L: none unless the ad manager has one ready and L has reached
// "star_inter_after_level"; then, with N = "show_inter_every_n_level" not 0, exactly every N levels from
// that start; with N = 0, once the cooldown has run out. The cooldown ("interstitial_frequency" seconds)
// restarts when an interstitial is dismissed, and when a rewarded video is closed if
// "rv_resets_interstitial" is on. Showing an interstitial does not itself start it.
//
// Callbacks of a rewarded video always run on a later frame, never from inside ShowRewarded.
#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/services/AdManager.h"

#include <cstdint>
#include <functional>
#include <memory>

class AdsAPI {
public:
    using Callback = std::function<void()>;

    // Listens to the ad manager: its start, dismissed interstitials, closed videos and video results.
    // Calling it again (or for a new manager) replaces the old subscriptions.
    static void Init();
    static bool IsInitialized() { return _isInitialized; }
    // Raised once the ad manager reports that it is ready.
    static engine::Event<> OnInitialized;

    static bool ShouldShowInterstitials(int cumulativeLevel);
    static bool CalculateWithShowInEveryNLevel(int start, int everyNLevel, int cumulativeLevel);
    static bool CalculateWithCooldownTimer();
    // next_inter_time := now + "interstitial_frequency".
    static void IncrementInterstatialTime();
    // The stored cooldown end; 0 when missing or unreadable.
    static std::int64_t NextInterstitialTime();

    // Asks the ad manager for an interstitial. `onClose` is not called: callers go on by themselves (the
    // level end waits one second) while the advert covers the screen.
    static void ShowInterstitial(Callback onClose = {});

    static bool IsRewardedVideoAvailable();
    static bool CanRequestRewardedVideo() { return IsRewardedVideoAvailable(); }
    // Plays a rewarded video. When the result comes: onReturn, then onSuccess for a video watched to the end
    // or onFail for any other outcome. With no video available: onReturn then onFail, on the next frame.
    // Asking again while a video plays replaces the stored callbacks: only the last caller hears back.
    static void ShowRewarded(Callback onSuccess, Callback onFail = {}, Callback onReturn = {});
    // As above, but the callbacks are dropped if `owner` is destroyed before the result comes (a scene
    // reloaded while the video played).
    static void ShowRewarded(const engine::Object& owner, Callback onSuccess, Callback onFail = {},
                             Callback onReturn = {});
    // Whether a rewarded video's callbacks are waiting for its result.
    static bool IsRewardedVideoPending() {
        return _onRewardedSuccess || _onRewardedFail || _onRewardedReturn;
    }

    static void ShowCrossPromo(bool shouldShow);

    // Drops the subscriptions and the waiting callbacks and forgets the start (tests).
    static void ResetState();

private:
    static void Unsubscribe();
    static void OnRewardedResult(engine::RewardedResult result);
    static void OnRewardedClosed();
    // `owner` null: the callbacks run whatever happens meanwhile.
    static void ShowRewardedFor(const engine::Object* owner, Callback onSuccess, Callback onFail,
                                Callback onReturn);
    static bool RewardedOwnerGone();

    static bool _isInitialized;
    static Callback _onRewardedSuccess;
    static Callback _onRewardedFail;
    static Callback _onRewardedReturn;
    static std::weak_ptr<engine::ObjectLife> _rewardedOwner;
    static bool _rewardedHasOwner;
    static std::uint64_t _subscribedGeneration;
    static engine::ListenerId _subscriptions[4];
};
