// AdManager: the stand-in for the publisher's ad manager. It serves house adverts: an interstitial, a
// rewarded video, a banner and a cross-promotion widget.
//
// Contracts:
// - The mode decides what is on offer (--ads): Always has every advert ready and every video watched to the
//   end; Never has none ready (a video asked for anyway fails); Flaky has them ready, but every second video
//   fails to play.
// - Adverts are shown by the presenter, which the UI implements (full-screen placeholder screens with a
//   countdown). Without a presenter, or once the presenter's owner is destroyed, an advert finishes on the
//   next frame without being shown (a video counts as watched).
// - Every notification and result is raised on the game thread at the start of a later frame, never from
//   inside the call that asked for the advert.
#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AdMode { Always, Never, Flaky };

// The ad manager's result of a rewarded video; the numbers are the publisher's.
enum class RewardedResult { Failed = 0, Skipped = 1, Finished = 2 };

std::string_view RewardedResultName(RewardedResult result);

// What the UI does for the adverts. Each Present call must call its completion once, on the game thread
// (a second call is ignored); the manager passes the result on at the start of the next frame.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void PresentInterstitial(std::function<void()> onDismissed) = 0;
    // Finished when the countdown ran out, Skipped when the player closed the video early.
    virtual void PresentRewardedVideo(std::function<void(RewardedResult)> onDone) = 0;
    virtual void SetBannerVisible(bool) {}
    // Whether this presenter draws the cross-promotion widget at all.
    virtual bool DrawsCrossPromotion() const { return false; }
    virtual void SetCrossPromotionVisible(bool) {}
};

class AdManager {
public:
    static AdManager& Instance();
    // A fresh manager in place of the current one (tests); listeners of the old one are dropped with it.
    static void Reset();
    // Counts the managers made so far: listeners added to an earlier one are gone.
    std::uint64_t Generation() const { return _generation; }

    void SetMode(AdMode mode) { _mode = mode; }
    AdMode Mode() const { return _mode; }
    // The presenter is used while `owner` lives.
    void SetPresenter(AdPresenter& presenter, const Object& owner);
    void ClearPresenter();

    // Raises onInitialized on the next frame. A second call changes nothing.
    void Initialize(std::vector<std::string> rewardedUnits, std::vector<std::string> bannerUnits,
                    std::vector<std::string> interstitialUnits);
    bool IsInitialized() const { return _initialized; }

    bool IsInterstitialReady() const;
    // Shows the interstitial when one is ready (otherwise logs and does nothing); onInterstitialDismissed
    // follows when it was closed.
    void ShowInterstitial();
    bool IsInterstitialShowing() const { return _interstitialShowing; }

    bool IsRewardedVideoAvailable() const;
    // Plays a rewarded video; onRewardedResult follows, then onRewardedVideoClosed when the video was on the
    // screen. Asked while a video is playing, the request is ignored: that video's result is the answer.
    void ShowRewardedVideo();
    bool IsRewardedVideoShowing() const { return _rewardedShowing; }

    void LoadBanner();
    void HideBanner();
    void DestroyBanner();
    bool IsBannerVisible() const { return _bannerVisible; }

    // Whether the widget can be shown: a live presenter that draws it.
    bool SupportsCrossPromotion() const;
    void ShowCrossPromotion();
    void HideCrossPromotion();
    bool IsCrossPromotionVisible() const { return _crossPromotionVisible; }

    Event<> onInitialized;
    Event<> onInterstitialDismissed;
    Event<> onRewardedVideoClosed;
    Event<RewardedResult> onRewardedResult;

    AdManager();
    ~AdManager();

private:
    AdPresenter* LivePresenter() const;
    // Runs `action` at the start of the next frame, unless this manager is gone by then.
    void Defer(std::function<void()> action);
    // Each frame while an advert is on the presenter: ends it if the presenter went away with its owner.
    void WatchPresenter();
    void FinishInterstitial(std::uint64_t presentation);
    void FinishRewarded(std::uint64_t presentation, RewardedResult result);

    AdMode _mode = AdMode::Always;
    AdPresenter* _presenter = nullptr;
    std::weak_ptr<ObjectLife> _presenterOwner;
    bool _initialized = false;
    bool _initializing = false;
    bool _interstitialShowing = false;
    bool _rewardedShowing = false;
    // The advert on the screen was handed to the presenter (and ends with it).
    bool _interstitialOnPresenter = false;
    bool _rewardedOnPresenter = false;
    bool _bannerLoaded = false;
    bool _bannerVisible = false;
    bool _crossPromotionVisible = false;
    int _videosRequested = 0;
    // Names the advert on the screen, so that a late or repeated completion of an earlier one is ignored.
    std::uint64_t _presentation = 0;
    std::uint64_t _interstitialPresentation = 0;
    std::uint64_t _rewardedPresentation = 0;
    std::uint64_t _generation = 0;
    std::vector<std::string> _rewardedUnits, _bannerUnits, _interstitialUnits;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace engine
