// Ad pacing and rewarded videos through the real house-ad manager, stepped frame by frame.
#include "game/services/AdsAPI.h"
#include "game/services/CrossPromotionHelper.h"
#include "game/services/VessarSDKInitialiser.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/base/RemoteConfigStore.h"
#include "platform/engine/World.h"
#include "platform/services/AdManager.h"
#include "platform/services/FrameQueue.h"
#include "platform/services/UnixClock.h"

#include <gtest/gtest.h>

namespace {

using engine::AdManager;
using engine::AdMode;
using engine::RewardedResult;

// The clock is pinned to this moment for each test, so stored times can be expected as exact
// offsets from it.
constexpr std::int64_t kNow = 1'700'000'000;

// The UI's advert screens: each stays up until the test closes it.
class HeldPresenter : public engine::Component, public engine::AdPresenter {
public:
    // Keeping the callback instead of calling it leaves the advert open. A test ends a video by
    // calling `finish`, and a later request replaces the callback held here.
    void PresentInterstitial(std::function<void()> onDismissed) override { dismiss = std::move(onDismissed); }
    void PresentRewardedVideo(std::function<void(RewardedResult)> onDone) override {
        finish = std::move(onDone);
    }
    bool DrawsCrossPromotion() const override { return true; }
    std::function<void()> dismiss;
    std::function<void(RewardedResult)> finish;
};

// The constructor and destructor clear the shared state, and StartAds brings the ads up. Tests may
// set configuration or stored times before or after StartAds.
class AdsAPITest : public ::testing::Test {
protected:
    AdsAPITest() {
        engine::World::Reset();
        engine::FrameQueue::Clear();
        engine::KeyValueStore::OpenInMemory();
        engine::RemoteConfigStore::Instance().Clear();
        // Pinned before AdsAPI is used, so no cooldown is measured against the real time.
        engine::UnixClock::SetOverride(kNow);
        AdManager::Reset();
        AdsAPI::ResetState();
    }
    ~AdsAPITest() override {
        AdsAPI::ResetState();
        AdManager::Reset();
        engine::FrameQueue::Clear();
        // Lifts the override so that later tests in this process do not inherit the pinned clock.
        engine::UnixClock::SetOverride(std::nullopt);
        engine::RemoteConfigStore::Instance().Clear();
        engine::World::Reset();
    }
    void StartAds(AdMode mode) {
        AdManager::Instance().SetMode(mode);
        AdManager::Instance().Initialize({"r"}, {"b"}, {"i"});
        AdsAPI::Init();
        // Initialisation is reported on a frame and not from inside Init, so one step is needed
        // before the check.
        Step();
        ASSERT_TRUE(AdsAPI::IsInitialized());
    }
    static void Step(int frames = 1) { engine::World::Get().StepFrames(frames); }
    // A missing entry reads as "0", the same as a stored zero.
    std::string StoredTime() const {
        return engine::KeyValueStore::Instance().GetString("next_inter_time", "0");
    }
    // Asks for a video whose callbacks write into `log`.
    void AskForVideo(const std::string& who = "") {
        // The callbacks go in as success, fail, return, though return is the first to be heard.
        // `who` is captured by copy because they run on a later frame, after this call has ended.
        AdsAPI::ShowRewarded([this, who] { log.push_back(who + "success"); },
                             [this, who] { log.push_back(who + "fail"); },
                             [this, who] { log.push_back(who + "return"); });
    }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(AdsAPITest, ByDefaultTheFirstInterstitialComesAtLevel3ThenWaits30Seconds) {
    StartAds(AdMode::Always);
    EXPECT_FALSE(AdsAPI::ShouldShowInterstitials(1));
    EXPECT_FALSE(AdsAPI::ShouldShowInterstitials(2));
    ASSERT_TRUE(AdsAPI::ShouldShowInterstitials(3)) << "stored time 0";

    AdsAPI::ShowInterstitial();
    EXPECT_EQ(StoredTime(), "0") << "showing does not start the cooldown";
    // With no presenter set, the interstitial is dismissed during this frame.
    Step();
    EXPECT_EQ(StoredTime(), std::to_string(kNow + 30)) << "dismissing does";
    EXPECT_FALSE(AdsAPI::ShouldShowInterstitials(4));
    // The clock now equals the stored time, kNow + 30, which is not enough; one second more makes
    // it later and the advert due.
    engine::UnixClock::Advance(30);
    EXPECT_FALSE(AdsAPI::ShouldShowInterstitials(5)) << "only later than the stored time";
    engine::UnixClock::Advance(1);
    EXPECT_TRUE(AdsAPI::ShouldShowInterstitials(5));
}

TEST_F(AdsAPITest, EveryNthLevelFromTheStartWhateverTheTime) {
    engine::RemoteConfigStore::Instance().Set("show_inter_every_n_level", "2");
    // An hour of cooldown is still to run, so each true result below shows that counting levels
    // ignores the time.
    engine::KeyValueStore::Instance().SetString("next_inter_time", std::to_string(kNow + 3600));
    StartAds(AdMode::Always);
    // The first level stays at its default of 3 and the step is 2, so levels 3, 5 and 7 are due.
    const bool expected[] = {false, false, true, false, true, false, true, false};
    for (int level = 1; level <= 8; ++level)
        EXPECT_EQ(AdsAPI::ShouldShowInterstitials(level), expected[level - 1]) << level;

    // Changed after the start and in force at the next call. From level 6 in steps of 3, levels 6
    // and 9 are due; 5 comes before the start and 10 is one past a step.
    engine::RemoteConfigStore::Instance().Set("star_inter_after_level", "6");
    engine::RemoteConfigStore::Instance().Set("show_inter_every_n_level", "3");
    EXPECT_FALSE(AdsAPI::ShouldShowInterstitials(5));
    EXPECT_TRUE(AdsAPI::ShouldShowInterstitials(6));
    EXPECT_TRUE(AdsAPI::ShouldShowInterstitials(9));
    EXPECT_FALSE(AdsAPI::ShouldShowInterstitials(10));
}

TEST_F(AdsAPITest, NoInterstitialIsDueWhenNoneIsReady) {
    StartAds(AdMode::Never);
    EXPECT_FALSE(AdsAPI::ShouldShowInterstitials(3));
    // A step of 1 makes level 3 due by count as well, so only the lack of a ready advert can hold
    // it back.
    engine::RemoteConfigStore::Instance().Set("show_inter_every_n_level", "1");
    EXPECT_FALSE(AdsAPI::ShouldShowInterstitials(3));
}

TEST_F(AdsAPITest, AnUnreadableStoredTimeCountsAsNoCooldown) {
    engine::KeyValueStore::Instance().SetString("next_inter_time", "soon");
    StartAds(AdMode::Always);
    // Capturing starts after StartAds, so the message has to come from the call below.
    engine::LogCapture capture;
    EXPECT_TRUE(AdsAPI::ShouldShowInterstitials(3));
    EXPECT_TRUE(capture.Contains("Unreadable interstitial time"));
}

TEST_F(AdsAPITest, RewardedCallbacksFollowTheOutcomeOnTheNextFrame) {
    const struct {
        AdMode mode;
        Log first, second;
    } cases[] = {
        {AdMode::Always, {"return", "success"}, {"return", "success"}},
        {AdMode::Never, {"return", "fail"}, {"return", "fail"}},
        {AdMode::Flaky, {"return", "success"}, {"return", "fail"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Flaky succeeds first and fails second, so each case starts from a fresh manager to make
        // its own requests the first and the second.
        AdManager::Reset();
        AdsAPI::ResetState();
        StartAds(c.mode);
        for (const Log* expected : {&c.first, &c.second}) {
            AskForVideo();
            EXPECT_TRUE(log.empty()) << "called from inside ShowRewarded";
            Step();
            // Compares the log and empties it in one step, so the second request starts with
            // nothing logged.
            EXPECT_EQ(std::exchange(log, {}), *expected);
        }
        EXPECT_FALSE(AdsAPI::IsRewardedVideoPending());
    }
}

TEST_F(AdsAPITest, AClosedRewardedVideoRestartsTheCooldownWhenSoConfigured) {
    StartAds(AdMode::Always);
    AskForVideo();
    Step();
    EXPECT_EQ(StoredTime(), std::to_string(kNow + 30));

    // Put back to "0" so that an unchanged value proves the second video wrote nothing.
    engine::KeyValueStore::Instance().SetString("next_inter_time", "0");
    engine::RemoteConfigStore::Instance().Set("rv_resets_interstitial", "false");
    AskForVideo();
    Step();
    EXPECT_EQ(StoredTime(), "0");
}

TEST_F(AdsAPITest, ASecondRequestWhileAVideoPlaysTakesOverItsResult) {
    StartAds(AdMode::Always);
    auto& presenter = engine::CreateObject("ad screen").AddComponent<HeldPresenter>();
    AdManager::Instance().SetPresenter(presenter, presenter);
    AskForVideo("first ");
    // The first video is still open, so this request takes its place and the first one's callbacks
    // are never called.
    AskForVideo("second ");
    Step(5);
    EXPECT_TRUE(log.empty());
    // A skipped video counts as a failure. The outcome reaches the callbacks on the next step,
    // with return before fail.
    presenter.finish(RewardedResult::Skipped);
    Step();
    EXPECT_EQ(log, (Log{"second return", "second fail"}));
}

TEST_F(AdsAPITest, ACallbackMayAskForTheNextVideo) {
    StartAds(AdMode::Always);
    // The new request is made while the first one's result is being handed out, so AdsAPI must not
    // clear it afterwards. Its own callbacks come one frame later, not in the same one.
    AdsAPI::ShowRewarded([this] {
        log.push_back("first success");
        AskForVideo("next ");
    });
    Step();
    EXPECT_EQ(log, (Log{"first success"}));
    Step();
    EXPECT_EQ(log, (Log{"first success", "next return", "next success"}));
}

TEST_F(AdsAPITest, CallbacksOfADestroyedOwnerAreDropped) {
    StartAds(AdMode::Always);
    auto& presenter = engine::CreateObject("ad screen").AddComponent<HeldPresenter>();
    AdManager::Instance().SetPresenter(presenter, presenter);
    auto& owner = engine::CreateObject("reward panel");
    // This overload ties the callbacks to an owner; once the owner is destroyed they must not run,
    // even though the video itself finishes.
    AdsAPI::ShowRewarded(owner, [this] { log.push_back("success"); });
    engine::Destroy(owner); // the level scene reloads while the video plays
    Step();
    presenter.finish(RewardedResult::Finished);
    Step();
    EXPECT_TRUE(log.empty());
    // Dropping the callbacks must still end the request, or a video would count as pending for
    // good.
    EXPECT_FALSE(AdsAPI::IsRewardedVideoPending());
}

TEST_F(AdsAPITest, TheSdkInitialiserStartsTheManagerWithTheSceneOrShippedAdUnits) {
    engine::LogCapture capture;
    int raised = 0;
    AdsAPI::OnInitialized.AddListener([&] { ++raised; });
    engine::World::Get().BeginBuild();
    auto& sdk = engine::CreateObject("sdk").AddComponent<VessarSDKInitialiser>();
    // Set before EndBuild, as a scene would do. The two units given here are kept, while the
    // banner list left empty is filled from the settings.
    sdk.rewardedAdUnits = {"aa", "bb"};
    engine::World::Get().EndBuild();
    EXPECT_EQ(sdk.rewardedAdUnits, (std::vector<std::string>{"aa", "bb"})) << "set by the scene";
    EXPECT_EQ(sdk.bannerAdUnits.size(), 1u) << "from the settings";
    EXPECT_FALSE(AdsAPI::IsInitialized());
    Step();
    EXPECT_TRUE(AdsAPI::IsInitialized());
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(capture.Contains("Ad manager starting with 2 rewarded, 1 banner and 1 interstitial units"));
}

TEST_F(AdsAPITest, TheCrossPromotionFollowsTheMainMenu) {
    auto& presenter = engine::CreateObject("ad screen").AddComponent<HeldPresenter>();
    AdManager::Instance().SetPresenter(presenter, presenter);
    auto& helper = engine::CreateObject("cross promo").AddComponent<CrossPromotionHelper>();
    // The lobby is reported before the ads have started, so the helper has to remember it until
    // they are ready.
    helper.OnGameStateChanged(GameState::Lobby);
    auto visible = [] { return AdManager::Instance().IsCrossPromotionVisible(); };

    StartAds(AdMode::Always);
    EXPECT_FALSE(visible()) << "shown before the one-second wait";
    engine::World::Get().StepSeconds(1.0f);
    EXPECT_TRUE(visible());

    helper.OnSettingsOpened();
    EXPECT_FALSE(visible());
    // Two conditions must hold together, lobby and closed settings, so entering the lobby again is
    // not enough here. Closing the settings then shows it at once, without another one-second
    // wait.
    helper.OnGameStateChanged(GameState::Lobby);
    EXPECT_FALSE(visible()) << "the open settings keep it closed";
    helper.OnSettingsClosed();
    EXPECT_TRUE(visible());
    helper.OnGameStateChanged(GameState::WaitingCustomer);
    EXPECT_FALSE(visible());
    helper.OnSideElementsShown();
    EXPECT_FALSE(visible()) << "only in the lobby";

    helper.OnGameStateChanged(GameState::Lobby);
    // Visibility is kept by the ad manager, which outlives the helper, so the helper has to hide
    // the promotion as it is destroyed.
    engine::Destroy(helper.GetSceneObject());
    Step();
    EXPECT_FALSE(visible()) << "hidden with the helper";
}

TEST_F(AdsAPITest, WithoutAWidgetTheCrossPromotionCanvasIsHidden) {
    auto& canvas = engine::CreateObject("cross promo canvas");
    engine::World::Get().BeginBuild();
    auto& helper = engine::CreateObject("cross promo").AddComponent<CrossPromotionHelper>();
    // Assigned between BeginBuild and EndBuild because the helper acts on the canvas by the end of
    // the build: it is found hidden with no frame stepped.
    helper.crossPromotionCanvas = &canvas;
    engine::World::Get().EndBuild();
    EXPECT_FALSE(canvas.ActiveSelf());
    StartAds(AdMode::Always);
    helper.OnGameStateChanged(GameState::Lobby);
    EXPECT_FALSE(AdManager::Instance().IsCrossPromotionVisible());
}

} // namespace
