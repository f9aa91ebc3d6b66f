// AdManager: house adverts whose availability and outcome follow the mode, shown through the UI's presenter.
#include "platform/services/AdManager.h"

#include "platform/base/Log.h"
#include "platform/services/FrameQueue.h"

#include <utility>

namespace engine {

namespace {

// Function-local, so it is built on first use whatever the order in which other files' globals are
// set up. It holds null until Instance or Reset makes a manager.
std::unique_ptr<AdManager>& Current() {
    static std::unique_ptr<AdManager> manager;
    return manager;
}

// Lives outside the managers so that it survives Reset: the first manager gets generation 1, the
// one after a Reset 2.
std::uint64_t g_generations = 0;

} // namespace

std::string_view RewardedResultName(RewardedResult result) {
    switch (result) {
    case RewardedResult::Failed:
        return "Failed";
    case RewardedResult::Skipped:
        return "Skipped";
    case RewardedResult::Finished:
        return "Finished";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Failed";
}

AdManager& AdManager::Instance() {
    auto& manager = Current();
    if (!manager)
        manager = std::make_unique<AdManager>();
    return *manager;
}

// The replacement is built before the assignment destroys the old manager. The old one's _alive
// goes with it, so actions it still has in the frame queue do nothing. A reference taken from
// Instance() earlier must not be used afterwards.
void AdManager::Reset() {
    Current() = std::make_unique<AdManager>();
}

AdManager::AdManager() : _generation(++g_generations) {}

AdManager::~AdManager() = default;

// The owner is held weakly and the presenter as a bare pointer, so neither is kept alive here.
// Read _presenter only through LivePresenter, which checks the owner first.
void AdManager::SetPresenter(AdPresenter& presenter, const Object& owner) {
    _presenter = &presenter;
    _presenterOwner = owner.Life();
}

void AdManager::ClearPresenter() {
    _presenter = nullptr;
    _presenterOwner.reset();
}

AdPresenter* AdManager::LivePresenter() const {
    auto life = _presenterOwner.lock();
    // Both tests count: the life record can be gone, or still held by someone while already marked
    // destroyed.
    return life && !life->destroyed ? _presenter : nullptr;
}

void AdManager::Defer(std::function<void()> action) {
    // Actions capture a bare `this`. The weak copy of _alive is tested when the action runs, not
    // when it is posted, so a manager destroyed in between is never touched.
    FrameQueue::Post([alive = std::weak_ptr<int>(_alive), action = std::move(action)] {
        if (!alive.expired())
            action();
    });
}

// Posts itself again each frame and stops once no advert is on the presenter.
void AdManager::WatchPresenter() {
    if (!(_interstitialShowing && _interstitialOnPresenter) && !(_rewardedShowing && _rewardedOnPresenter))
        return;
    // An advert whose screen went away with its owner (a scene reload) would never report: end it here.
    if (!LivePresenter()) {
        // Each advert is judged by its own pair of flags: one started without a presenter already
        // has its completion queued and is left to it.
        if (_interstitialShowing && _interstitialOnPresenter)
            FinishInterstitial(_interstitialPresentation);
        if (_rewardedShowing && _rewardedOnPresenter)
            FinishRewarded(_rewardedPresentation, RewardedResult::Failed);
        return;
    }
    Defer([this] { WatchPresenter(); });
}

void AdManager::Initialize(std::vector<std::string> rewardedUnits, std::vector<std::string> bannerUnits,
                           std::vector<std::string> interstitialUnits) {
    // _initializing covers the frame between the call and the deferred action; without it a second
    // call there would replace the units and raise onInitialized twice.
    if (_initialized || _initializing)
        return;
    _initializing = true;
    _rewardedUnits = std::move(rewardedUnits);
    _bannerUnits = std::move(bannerUnits);
    _interstitialUnits = std::move(interstitialUnits);
    Log::Info("Ad manager starting with {} rewarded, {} banner and {} interstitial units",
              _rewardedUnits.size(), _bannerUnits.size(), _interstitialUnits.size());
    Defer([this] {
        _initializing = false;
        // Set before the event, so a listener can already show an advert.
        _initialized = true;
        onInitialized.Invoke();
    });
}

bool AdManager::IsInterstitialReady() const {
    return _initialized && _mode != AdMode::Never && !_interstitialShowing && !_rewardedShowing;
}

void AdManager::ShowInterstitial() {
    if (!IsInterstitialReady()) {
        Log::Info("No interstitial is ready");
        return;
    }
    // Set before the presenter is called, so a request made from inside PresentInterstitial is
    // refused.
    _interstitialShowing = true;
    // Both kinds of advert draw from one counter: interstitial 1, video 2, next interstitial 3.
    // The callback keeps its own number by value, so a late completion carrying 1 cannot end
    // number 3.
    const std::uint64_t presentation = _interstitialPresentation = ++_presentation;
    // Completions are deferred even when the presenter answers at once.
    auto dismissed = [this, presentation] {
        Defer([this, presentation] { FinishInterstitial(presentation); });
    };
    AdPresenter* presenter = LivePresenter();
    _interstitialOnPresenter = presenter != nullptr;
    if (presenter) {
        presenter->PresentInterstitial(dismissed);
        Defer([this] { WatchPresenter(); });
    } else
        dismissed();
}

void AdManager::FinishInterstitial(std::uint64_t presentation) {
    if (!_interstitialShowing || presentation != _interstitialPresentation)
        return;
    // State is cleared before the event, so a listener may show the next interstitial at once
    // without its flags being overwritten here.
    _interstitialShowing = false;
    _interstitialOnPresenter = false;
    onInterstitialDismissed.Invoke();
}

bool AdManager::IsRewardedVideoAvailable() const {
    return _initialized && _mode != AdMode::Never;
}

void AdManager::ShowRewardedVideo() {
    if (_rewardedShowing) {
        Log::Info("A rewarded video is already playing");
        return;
    }
    // The count moves only in Flaky mode, and only for requests that got past the checks before
    // it. It is raised before the test: request 1 gives 1 % 2 = 1 and plays, request 2 gives 0 and
    // fails, request 3 plays.
    const bool fails = !IsRewardedVideoAvailable() || (_mode == AdMode::Flaky && ++_videosRequested % 2 == 0);
    if (fails) {
        // Never on the screen: a result, but no closed notification.
        Defer([this] { onRewardedResult.Invoke(RewardedResult::Failed); });
        return;
    }
    _rewardedShowing = true;
    const std::uint64_t presentation = _rewardedPresentation = ++_presentation;
    auto done = [this, presentation](RewardedResult result) {
        Defer([this, presentation, result] { FinishRewarded(presentation, result); });
    };
    AdPresenter* presenter = LivePresenter();
    _rewardedOnPresenter = presenter != nullptr;
    if (presenter) {
        presenter->PresentRewardedVideo(done);
        Defer([this] { WatchPresenter(); });
    } else
        done(RewardedResult::Finished);
}

void AdManager::FinishRewarded(std::uint64_t presentation, RewardedResult result) {
    if (!_rewardedShowing || presentation != _rewardedPresentation)
        return;
    // Cleared before both events, so a listener to either finds no video playing and can ask for
    // another.
    _rewardedShowing = false;
    _rewardedOnPresenter = false;
    onRewardedResult.Invoke(result);
    onRewardedVideoClosed.Invoke();
}

void AdManager::LoadBanner() {
    if (_mode == AdMode::Never)
        return;
    // The flags record the request, so IsBannerVisible is true even with no presenter to draw the
    // banner.
    _bannerLoaded = true;
    _bannerVisible = true;
    if (AdPresenter* presenter = LivePresenter())
        presenter->SetBannerVisible(true);
}

void AdManager::HideBanner() {
    _bannerVisible = false;
    if (AdPresenter* presenter = LivePresenter())
        presenter->SetBannerVisible(false);
}

void AdManager::DestroyBanner() {
    HideBanner();
    _bannerLoaded = false;
}

bool AdManager::SupportsCrossPromotion() const {
    AdPresenter* presenter = LivePresenter();
    return presenter && presenter->DrawsCrossPromotion();
}

void AdManager::ShowCrossPromotion() {
    if (!SupportsCrossPromotion())
        return;
    _crossPromotionVisible = true;
    // Needs no null test: SupportsCrossPromotion has just found a live presenter.
    LivePresenter()->SetCrossPromotionVisible(true);
}

void AdManager::HideCrossPromotion() {
    _crossPromotionVisible = false;
    if (AdPresenter* presenter = LivePresenter())
        presenter->SetCrossPromotionVisible(false);
}

} // namespace engine
