// The house-ad manager: what each mode offers, and that every answer arrives on a later frame.
#include "platform/engine/Component.h"
#include "platform/engine/World.h"
#include "platform/services/AdManager.h"

#include <gtest/gtest.h>

namespace {

using engine::AdManager;
using engine::AdMode;
using engine::RewardedResult;

// Stands in for the UI: holds each advert open until the test closes it.
class HeldPresenter : public engine::Component, public engine::AdPresenter {
public:
    // Keeps the callback without calling it, so the advert counts as open until a test invokes
    // dismiss itself.
    void PresentInterstitial(std::function<void()> onDismissed) override { dismiss = std::move(onDismissed); }
    void PresentRewardedVideo(std::function<void(RewardedResult)> onDone) override {
        finish = std::move(onDone);
    }
    std::function<void()> dismiss;
    std::function<void(RewardedResult)> finish;
};

// Writes every signal of the manager into one log of words, so a test can compare both which
// signals came and in what order. The manager and the world are process-wide, which is why each
// test starts and ends by resetting them.
class AdManagerTest : public ::testing::Test {
protected:
    // The resets come before the subscriptions: resetting the manager drops its listeners, so the
    // other order would leave the log empty in every test.
    AdManagerTest() {
        engine::World::Reset();
        AdManager::Reset();
        ads().onRewardedResult.AddListener(
            [this](RewardedResult r) { log.push_back(std::string(RewardedResultName(r))); });
        ads().onRewardedVideoClosed.AddListener([this] { log.push_back("closed"); });
        ads().onInterstitialDismissed.AddListener([this] { log.push_back("dismissed"); });
        ads().onInitialized.AddListener([this] { log.push_back("initialized"); });
    }
    // The listeners capture this fixture, so the manager holding them is reset before the log they
    // write to is destroyed.
    ~AdManagerTest() override {
        AdManager::Reset();
        engine::World::Reset();
    }
    AdManager& ads() { return AdManager::Instance(); }
    // Brings the manager to the state in which it can offer adverts. The answer to Initialize also
    // needs a frame, so the log must still be empty right after the call; one step delivers it.
    void Start(AdMode mode) {
        ads().SetMode(mode);
        ads().Initialize({"r"}, {"b"}, {"i"});
        EXPECT_TRUE(log.empty()) << "initialised from inside Initialize";
        engine::World::Get().StepFrames(1);
        // Drops the "initialized" entry, so that a test's own log starts empty, as NextFrameAfter
        // expects.
        log.clear();
    }
    // The log of one request: empty while it is made, filled on the next frame.
    std::vector<std::string> NextFrameAfter(const std::function<void()>& request) {
        request();
        EXPECT_TRUE(log.empty()) << "answered from inside the request";
        engine::World::Get().StepFrames(1);
        // Hands the entries out and leaves the log empty, which lets calls follow one another
        // without clearing in between.
        return std::exchange(log, {});
    }
    std::vector<std::string> log;
};

// Flaky alternates: its first and third videos finish and the second fails. A video that was
// refused logs "Failed" alone, with no "closed", because it never opened.
TEST_F(AdManagerTest, EachModeOffersAndEndsVideosItsOwnWay) {
    using Log = std::vector<std::string>;
    struct Case {
        AdMode mode;
        bool available;
        Log first, second, third;
    } cases[] = {
        {AdMode::Always, true, {"Finished", "closed"}, {"Finished", "closed"}, {"Finished", "closed"}},
        {AdMode::Never, false, {"Failed"}, {"Failed"}, {"Failed"}},
        {AdMode::Flaky, true, {"Finished", "closed"}, {"Failed"}, {"Finished", "closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // A new manager for each case, so one case's requests don't count towards the next. The
        // reset also removes the constructor's listeners; the two signals compared here are
        // subscribed again.
        AdManager::Reset();
        ads().onRewardedResult.AddListener(
            [this](RewardedResult r) { log.push_back(std::string(RewardedResultName(r))); });
        ads().onRewardedVideoClosed.AddListener([this] { log.push_back("closed"); });
        Start(c.mode);
        EXPECT_EQ(ads().IsRewardedVideoAvailable(), c.available);
        EXPECT_EQ(ads().IsInterstitialReady(), c.available);
        EXPECT_EQ(NextFrameAfter([&] { ads().ShowRewardedVideo(); }), c.first);
        EXPECT_EQ(NextFrameAfter([&] { ads().ShowRewardedVideo(); }), c.second);
        EXPECT_EQ(NextFrameAfter([&] { ads().ShowRewardedVideo(); }), c.third);
    }
}

// Start is left out on purpose. A rewarded video still answers "Failed" on the next frame, while
// an interstitial gives no signal at all, so a caller can't rely on a dismissal to continue.
TEST_F(AdManagerTest, NothingIsOfferedBeforeTheManagerIsInitialised) {
    EXPECT_FALSE(ads().IsRewardedVideoAvailable());
    EXPECT_FALSE(ads().IsInterstitialReady());
    EXPECT_EQ(NextFrameAfter([&] { ads().ShowRewardedVideo(); }), (std::vector<std::string>{"Failed"}));
    EXPECT_TRUE(NextFrameAfter([&] { ads().ShowInterstitial(); }).empty());
}

TEST_F(AdManagerTest, AnInterstitialWithoutAPresenterIsDismissedOnTheNextFrame) {
    Start(AdMode::Always);
    EXPECT_EQ(NextFrameAfter([&] { ads().ShowInterstitial(); }), (std::vector<std::string>{"dismissed"}));
    // With Never the request is dropped silently: "dismissed" is raised only for an interstitial
    // that was really offered.
    Start(AdMode::Never);
    EXPECT_TRUE(NextFrameAfter([&] { ads().ShowInterstitial(); }).empty());
}

TEST_F(AdManagerTest, APresenterDecidesWhenAndHowAVideoEnds) {
    Start(AdMode::Always);
    auto& presenter = engine::CreateObject("ads").AddComponent<HeldPresenter>();
    // The one object is passed for both parameters, since HeldPresenter is a Component as well as
    // an AdPresenter.
    ads().SetPresenter(presenter, presenter);

    ads().ShowRewardedVideo();
    ads().ShowRewardedVideo(); // ignored: a video is playing
    // Ten frames are far more than the single frame an answer takes, so a log that is still empty
    // shows that only the presenter ends the video.
    engine::World::Get().StepFrames(10);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(ads().IsInterstitialReady()) << "an interstitial over a playing video";

    // Closing answers on the next frame even though the presenter calls back at once; a repeat is ignored.
    presenter.finish(RewardedResult::Skipped);
    // The presenter keeps its callback after use, so this second call does reach the manager;
    // "Finished" must not show up in the log.
    presenter.finish(RewardedResult::Finished);
    EXPECT_TRUE(log.empty());
    engine::World::Get().StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Skipped", "closed"}));
}

// The destroyed presenter never calls finish, so the manager has to end the video by itself.
// Unlike a refused request, this one had opened, so "closed" follows "Failed".
TEST_F(AdManagerTest, AnAdvertWhoseScreenWasDestroyedEndsInsteadOfHanging) {
    Start(AdMode::Always);
    auto& presenter = engine::CreateObject("ads").AddComponent<HeldPresenter>();
    ads().SetPresenter(presenter, presenter);
    ads().ShowRewardedVideo();
    engine::Destroy(presenter.GetSceneObject());
    engine::World::Get().StepFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"Failed", "closed"}));
    EXPECT_FALSE(ads().IsRewardedVideoShowing());
}

TEST_F(AdManagerTest, AnswersSurviveAWorldReset) {
    Start(AdMode::Always);
    // The manager outlives the world it was started in; its answer has to arrive through the
    // frames of the new one.
    engine::World::Reset();
    EXPECT_EQ(NextFrameAfter([&] { ads().ShowInterstitial(); }), (std::vector<std::string>{"dismissed"}));
}

} // namespace
