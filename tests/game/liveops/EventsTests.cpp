// The timed events on a set calendar in a fixed zone: the document's windows and repeats, which event the
// panel shows when, what counts, the claims and their rewards, and documents that cannot be used.
#include "game/level/ApplicationManager.h"
#include "game/liveops/EventProcessor.h"
#include "game/liveops/EventProgressionStartedView.h"
#include "game/liveops/EventsAPI.h"
#include "game/progression/CosmeticShopHelper.h"
#include "game/services/Localiser.h"
#include "game/services/TimeSpanExtensions.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/base/RemoteConfigStore.h"
#include "platform/engine/World.h"
#include "platform/services/CalendarClock.h"
#include "platform/services/UnixClock.h"

#include <climits>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using engine::CalendarClock;
using engine::Decimal;

namespace {

// The tests drive the events without a level scene: a fixture puts the cosmetics owner and the
// event processor on one object, and works on an in-memory store with a held clock. Prepare turns
// a document into dated occurrences, and asking for the panel's view model at a moment also
// settles which event is active. Income, served customers and claims then go to that active event,
// so a test has to prepare, ask for a running moment, and only then report income or claim.
// Results are read from the view models and from the progress and claim keys, which carry the
// occurrence's start date.
engine::KeyValueStore& Store() {
    return engine::KeyValueStore::Instance();
}

// Reads the text in the zone now in force, so the same text gives another number after a change of
// TZ. Unreadable text fails the test and yields 0 rather than stopping the run.
std::int64_t Unix(const char* iso) {
    const auto local = CalendarClock::ParseIso(iso);
    EXPECT_TRUE(local) << iso;
    return local ? CalendarClock::ToUnix(*local).value_or(0) : 0;
}

// Turns a stored moment back into local time, so the expected dates can be written as a wall clock
// shows them.
std::string Iso(std::int64_t unixSeconds) {
    return CalendarClock::FormatIso(CalendarClock::ToLocal(unixSeconds));
}

// One event of three steps; the pieces that differ between tests are given.
std::string OneEvent(const char* announce, const char* start, const char* end, int repeatDays,
                     const char* criteria, const char* steps = R"({"Target":100,"Cash":500},
                     {"Target":250,"Money":true},{"Target":500,"Register":true})") {
    // `steps` goes in as the bare list of objects, since the brackets around it are added here.
    // The dates are pasted unchecked, which lets a test hand in malformed ones.
    return std::string(R"({"Events":[{"Announce":")") + announce + R"(","Start":")" + start + R"(","End":")" +
           end + R"(","RepeatDays":)" + std::to_string(repeatDays) + R"(,"Mission":{"Criteria":")" +
           criteria + R"(","Steps":[)" + steps + "]}}]}";
}

// A fresh store, the remote values cleared, UTC, the calendar held still, and the scene's cosmetics owner
// and event processor on one object.
class EventsTest : public ::testing::Test {
protected:
    // The zone comes first because event dates are read as local time. English is fixed since the
    // tests compare drawn texts, and the processor is given the cosmetics owner because rewards
    // depend on what is still locked.
    EventsTest() {
        if (const char* zone = std::getenv("TZ"))
            _savedZone = zone;
        setenv("TZ", "UTC", 1);
        tzset();
        engine::World::Reset();
        engine::KeyValueStore::OpenInMemory();
        engine::RemoteConfigStore::Instance().Clear();
        Localiser::Init(engine::SystemLanguage::English);
        engine::SceneObject& object = engine::CreateObject("Events");
        cosmetics = &object.AddComponent<CosmeticShopHelper>();
        processor = &object.AddComponent<EventProcessor>();
        processor->cosmeticShopHelper = *cosmetics;
    }
    // The world goes before the store is closed, so the components are torn down while their store
    // still exists. Clock, remote values and zone are process-wide and would otherwise reach the
    // next test.
    ~EventsTest() override {
        engine::World::Reset();
        engine::KeyValueStore::Close();
        engine::RemoteConfigStore::Instance().Clear();
        engine::UnixClock::SetOverride(std::nullopt);
        if (_savedZone)
            setenv("TZ", _savedZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    // The document under "events" (the built-in one when empty), prepared.
    void Prepare(const std::string& document = {}) {
        // The value must be in place before Initialise, which builds the occurrences from it.
        // Calling Prepare again replaces the earlier events.
        engine::RemoteConfigStore::Instance().Set("events", document);
        EventsAPI::Initialise();
    }
    // The panel's view model at a local time.
    std::shared_ptr<const EventProgressionViewModel> At(const char* iso) {
        // Asking for the model is more than a read: when an event is running it becomes the active
        // one, to which later income and claims go.
        engine::UnixClock::SetOverride(Unix(iso));
        return processor->GetProgressionViewModel();
    }
    // Null when the moment shows an announcement or nothing. The pointer is good until the next
    // StartedAt, which replaces the model kept behind it.
    const StartedEventProgressionViewModel* StartedAt(const char* iso) {
        _kept = At(iso);
        return dynamic_cast<const StartedEventProgressionViewModel*>(_kept.get());
    }
    // The event that counts, which need not be the one the panel shows at the moment.
    std::string ActiveName() const {
        const EventConfig* event = EventsAPI::ActiveEvent();
        return event ? event->RecordName : "none";
    }
    void OwnEvery(CosmeticType type) {
        for (int id = 0; id < cosmetics->Count(type); ++id)
            cosmetics->SetUnlocked(type, id);
    }

    CosmeticShopHelper* cosmetics = nullptr;
    EventProcessor* processor = nullptr;

private:
    std::optional<std::string> _savedZone;
    // Keeps the last model alive, as StartedAt hands out only a bare pointer into it.
    std::shared_ptr<const EventProgressionViewModel> _kept;
};

TEST_F(EventsTest, TheBuiltInEventRunsOnThreeDaysEachKeptUnderItsOwnStart) {
    Prepare();
    struct Window {
        const char* announce;
        const char* start;
        const char* end;
        const char* name;
    };
    // The repeats move the three dates by one day each. An occurrence lasts 47 hours, so
    // neighbours overlap: on 21 December the first runs until 23:00 while the second has been
    // running since midnight.
    const Window want[] = {
        {"2020-12-16T00:00:00", "2020-12-20T00:00:00", "2020-12-21T23:00:00", "20/12/2020"},
        {"2020-12-17T00:00:00", "2020-12-21T00:00:00", "2020-12-22T23:00:00", "21/12/2020"},
        {"2020-12-18T00:00:00", "2020-12-22T00:00:00", "2020-12-23T23:00:00", "22/12/2020"},
    };
    const auto& events = EventsAPI::Events();
    ASSERT_EQ(events.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Iso(events[i].AnnounceDate), want[i].announce);
        EXPECT_EQ(Iso(events[i].StartDate), want[i].start);
        EXPECT_EQ(Iso(events[i].EndDate), want[i].end);
        // Both keys are built from the occurrence's start date, which keeps the progress and
        // claims of overlapping repeats apart. The claim key adds the step's index, counted from
        // 0.
        EXPECT_EQ(EventsAPI::ProgressKey(events[i]), std::string("Event_Progress_") + want[i].name);
        EXPECT_EQ(EventsAPI::ClaimKey(events[i], 2), std::string("Event_Claim_") + want[i].name + "_2");
    }
    // The repeats share the configured mission.
    EXPECT_EQ(&EventsAPI::GetMissionSteps(events[0]), &EventsAPI::GetMissionSteps(events[2]));
}

TEST_F(EventsTest, ThePanelShowsTheFirstEventAnnouncedOrRunningAtThatMoment) {
    Prepare();
    struct Case {
        const char* now;
        const char* shown; // "none", an announced event's body, or the running event's record name
        const char* left;  // the remaining time as drawn
    };
    // When windows overlap, the earlier occurrence wins: on 20 December the second is already
    // announced, yet the first is shown. At 22:59:59 one second is left and reads 0h 0m, as
    // seconds are dropped. At 23:30 the first is over and the second has until 23:00 the next day,
    // 23h 30m.
    for (const Case& c : {
             Case{"2020-12-15T23:59:59", "none", ""},
             // Exactly at the announcement or the start the event counts as running.
             Case{"2020-12-16T00:00:00", "20/12/2020", "5d 23h"},
             Case{"2020-12-19T12:00:00", "Starts in 12h 0m", "12h 0m"},
             Case{"2020-12-20T00:00:00", "20/12/2020", "1d 23h"},
             Case{"2020-12-21T22:59:59", "20/12/2020", "0h 0m"},
             Case{"2020-12-21T23:30:00", "21/12/2020", "23h 30m"},
             Case{"2020-12-23T10:00:00", "22/12/2020", "13h 0m"},
             Case{"2020-12-23T23:00:01", "none", ""},
         }) {
        SCOPED_TRACE(c.now);
        const auto model = At(c.now);
        std::string shown = "none", left;
        // The state is told by the model's type. An announced event is checked by its finished
        // body text, a running one by the record name of the event made active; any other model
        // leaves "none" and an empty time.
        if (auto* announced = dynamic_cast<const AnnouncedEventProgressionViewModel*>(model.get())) {
            left = TimeSpanExtensions::FormatRemainingTime(announced->RemainingTime);
            shown = Localiser::Get(announced->Body, left);
        } else if (auto* started = dynamic_cast<const StartedEventProgressionViewModel*>(model.get())) {
            left = TimeSpanExtensions::FormatRemainingTime(started->RemainingTime);
            shown = ActiveName();
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(left, c.left);
        // Checked in the "none" cases too: a model comes back even then, and it carries the title.
        EXPECT_EQ(Localiser::Get(model->Title), "Christmas event");
    }
}

// Going back to the 19th after a running moment shows the announcement but doesn't clear the
// active event. What the panel shows and what income counts towards are therefore separate.
TEST_F(EventsTest, AnAnnouncementLeavesTheActiveEventAsItWas) {
    Prepare();
    EXPECT_TRUE(dynamic_cast<const AnnouncedEventProgressionViewModel*>(At("2020-12-19T12:00:00").get()));
    EXPECT_EQ(ActiveName(), "none");
    ASSERT_TRUE(StartedAt("2020-12-20T10:00:00"));
    EXPECT_EQ(ActiveName(), "20/12/2020");
    EXPECT_TRUE(dynamic_cast<const AnnouncedEventProgressionViewModel*>(At("2020-12-19T12:00:00").get()));
    EXPECT_EQ(ActiveName(), "20/12/2020");
}

TEST_F(EventsTest, IncomeFromSalesAndTipsCountsRoundedUpAndOtherIncomeDoesNot) {
    Prepare();
    ASSERT_TRUE(StartedAt("2020-12-20T10:00:00"));
    struct Case {
        RevenueIncreaseReason reason;
        const char* amount;
        int adds;
    };
    // Each payment is rounded up by itself: 13 + 3 + 4 makes the 20 checked below, while rounding
    // the sum of 18.51 once would give 19. The last four reasons leave the progress alone,
    // whatever the amount.
    for (const Case& c :
         {Case{RevenueIncreaseReason::sales, "12.01", 13}, Case{RevenueIncreaseReason::tips, "2.5", 3},
          Case{RevenueIncreaseReason::sales, "4", 4}, Case{RevenueIncreaseReason::chest, "50", 0},
          Case{RevenueIncreaseReason::daily_objective, "50", 0},
          Case{RevenueIncreaseReason::event_reward, "500", 0}, Case{RevenueIncreaseReason::none, "-10", 0}}) {
        SCOPED_TRACE(c.amount);
        // Progress piles up over the cases, so the difference is checked and not the total.
        const int before = Store().GetInt("Event_Progress_20/12/2020");
        processor->HandleRevenueIncreasedBy(c.reason, Decimal::Parse(c.amount));
        EXPECT_EQ(Store().GetInt("Event_Progress_20/12/2020") - before, c.adds);
    }
    // Served customers count nothing for a revenue event; progress stops at the largest int.
    processor->IncrementServedCustomers();
    EXPECT_EQ(Store().GetInt("Event_Progress_20/12/2020"), 20);
    // One below the largest int, so adding 5 would overflow if the sum were not held at the limit.
    Store().SetInt("Event_Progress_20/12/2020", INT_MAX - 1);
    processor->HandleRevenueIncreasedBy(RevenueIncreaseReason::sales, Decimal(5));
    EXPECT_EQ(Store().GetInt("Event_Progress_20/12/2020"), INT_MAX);
}

TEST_F(EventsTest, TheCriteriaCountsUpperCasedAndShowsTheRevenueTextOnlyWhenWrittenExactly) {
    struct Case {
        const char* criteria;
        int afterSale; // a sale of 2.20 and one served customer
        bool revenueText;
    };
    // Two comparisons are at work. Counting ignores case, so "revenue" counts the sale of 2.20 as
    // 3, but the revenue text needs the exact "Revenue". "Customers" matches neither kind: it
    // counts nothing and falls back to the customers text.
    for (const Case& c : {Case{"Revenue", 3, true}, Case{"revenue", 3, false}, Case{"Customer", 1, false},
                          Case{"customer", 1, false}, Case{"Customers", 0, false}}) {
        SCOPED_TRACE(c.criteria);
        // The cases share the start date and so the progress key; without this the count of one
        // would run into the next.
        Store().DeleteAll();
        Prepare(OneEvent("1/1/2021", "1/1/2021", "2/1/2021", 0, c.criteria));
        const auto* started = StartedAt("2021-01-01T12:00:00");
        ASSERT_TRUE(started);
        EXPECT_EQ(started->Criteria, c.revenueText ? LocalisationKey::EVENT_STARTED_CRITERIA_REVENUE
                                                   : LocalisationKey::EVENT_STARTED_CRITERIA_CUSTOMERS);
        // Both kinds of progress are reported in each case, so a wrong criteria would show up as a
        // different number.
        processor->HandleRevenueIncreasedBy(RevenueIncreaseReason::sales, Decimal::Parse("2.20"));
        processor->IncrementServedCustomers();
        EXPECT_EQ(Store().GetInt("Event_Progress_1/1/2021"), c.afterSale);
    }
}

TEST_F(EventsTest, NothingCountsOrIsClaimedWithoutARunningEvent) {
    Prepare();
    // Only an announcement is on, and no event has run before it, so no event is active for the
    // calls below.
    At("2020-12-19T12:00:00");
    processor->HandleRevenueIncreasedBy(RevenueIncreaseReason::sales, Decimal(100));
    processor->HandleClaimRequested(0);
    processor->IncrementServedCustomers();
    // rfind from position 0 can match only at the start of the key, so this looks for any progress
    // or claim entry.
    for (const auto& entry : Store().Entries())
        EXPECT_NE(entry.key.rfind("Event_", 0), 0u) << entry.key;
    // Claiming with no active event gives back a reward without cash.
    EXPECT_EQ(EventsAPI::ClaimReward(0).Cash, 0);
}

TEST_F(EventsTest, ClaimsPayCashOrALockedCosmeticAndCompleteKindsPayCashInstead) {
    Prepare(OneEvent("1/1/2021", "1/1/2021", "2/1/2021", 0, "Revenue",
                     R"({"Target":100,"Cash":500},{"Target":250,"Money":true,"Environment":true},
                        {"Target":500,"Register":true})"));
    // 500 reaches the last target, so the three steps are ready. It is saved before the model is
    // asked for, as the steps' claim states are worked out there.
    Store().SetInt("Event_Progress_1/1/2021", 500);
    OwnEvery(CosmeticType::cash_register);
    const auto* started = StartedAt("2021-01-01T12:00:00");
    ASSERT_TRUE(started);
    ASSERT_EQ(started->Steps.size(), 3u);
    // Money and background set: a floor's silhouette is drawn, a money skin is given. Every drawer owned:
    // the last step pays 500 × 500 / 100.
    EXPECT_EQ(started->Steps[1].Cash, 0);
    // Drawers are complete, so the Register flag is dropped in favour of cash. The step with two
    // cosmetics keeps its flags and pays no cash, as locked ones remain.
    EXPECT_TRUE(started->Steps[1].Environment);
    EXPECT_EQ(started->Steps[2].Cash, 2500);
    EXPECT_FALSE(started->Steps[2].Register);
    for (const auto& step : started->Steps)
        EXPECT_EQ(step.ClaimStatus, ClaimStatus::claimable);

    // Noted before the claim, because giving the skin takes it off the locked list. One money
    // fewer and the same backgrounds show that a step with both flags gives a single item.
    const std::vector<int> lockedMoney = cosmetics->GetLockedMoneys();
    const std::vector<int> lockedBackgrounds = cosmetics->GetLockedEnvironments();
    processor->HandleClaimRequested(1);
    EXPECT_EQ(cosmetics->GetLockedMoneys().size(), lockedMoney.size() - 1);
    EXPECT_EQ(cosmetics->GetLockedEnvironments(), lockedBackgrounds);
    EXPECT_EQ(Store().GetInt("Event_Claim_1/1/2021_1"), 1);
    EXPECT_EQ(EventsAPI::GetClaimStatus(*EventsAPI::ActiveEvent(), 1), ClaimStatus::claimed);
}

TEST_F(EventsTest, APlayerOwningEveryMoneySkinIsPaidTwelveHundredFiftyAndKeepsTheClaim) {
    // The fixture makes no ApplicationManager, and this test reads the paid sum from it. The
    // instance is checked first so a wrong sum later can't come from a missing manager.
    auto& manager = engine::CreateObject("Manager").AddComponent<ApplicationManager>();
    ASSERT_EQ(ApplicationManager::instance.Get(), &manager);
    Prepare();
    OwnEvery(CosmeticType::money);
    Store().SetInt("Event_Progress_20/12/2020", 260);
    const auto* started = StartedAt("2020-12-20T10:00:00");
    ASSERT_TRUE(started);
    // The second step's target of 250 gives 250 × 500 / 100 = 1250. Only its Money flag is
    // dropped; the drawer step keeps its own prize because kinds are judged one by one.
    EXPECT_EQ(started->Steps[1].Cash, 1250);
    EXPECT_FALSE(started->Steps[1].Money);
    EXPECT_TRUE(started->Steps[2].Register) << "drawers are still to be won";
    processor->HandleClaimRequested(1);
    // Claiming pays the sum that the model promised, although the step is configured as a skin.
    EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal(1250));
    // A claimed step is never changed again, whatever the player owns by then.
    started = StartedAt("2020-12-20T11:00:00");
    // With progress 260 the other steps keep their own states: 100 is reached and still open, 500
    // is not reached.
    EXPECT_EQ(started->Steps[1].ClaimStatus, ClaimStatus::claimed);
    EXPECT_EQ(started->Steps[0].ClaimStatus, ClaimStatus::claimable);
    EXPECT_EQ(started->Steps[2].ClaimStatus, ClaimStatus::unclaimable);
}

TEST_F(EventsTest, AnEventWithEveryStepClaimedGivesWayToTheNextRunningOne) {
    Prepare();
    // Marks the first occurrence finished through the same keys a real claim would write.
    for (int step = 0; step < 3; ++step)
        Store().SetInt(EventsAPI::ClaimKey(EventsAPI::Events()[0], step), 1);
    Store().SetInt("Event_Progress_21/12/2020", 120);
    // Both the first and the second occurrence are running at this hour. The finished first one is
    // skipped, and the progress of 120 comes from the second one's own key.
    const auto* started = StartedAt("2020-12-21T10:00:00");
    ASSERT_TRUE(started);
    EXPECT_EQ(ActiveName(), "21/12/2020");
    EXPECT_EQ(started->Current, 120);
    // On the 20th the claimed event is passed over for the next one's announcement, and it stays the one
    // that counts.
    EXPECT_TRUE(dynamic_cast<const AnnouncedEventProgressionViewModel*>(At("2020-12-20T10:00:00").get()));
    EXPECT_EQ(ActiveName(), "20/12/2020");
    // A claim key other than 1 is not a claim.
    Store().SetInt(EventsAPI::ClaimKey(EventsAPI::Events()[0], 2), 2);
    // With the third claim key at 2 the event has an open step again, so it is shown as running
    // instead of the next announcement.
    EXPECT_TRUE(StartedAt("2020-12-20T10:00:00"));
}

TEST_F(EventsTest, TheBarFillsByTheLastTarget) {
    struct Case {
        float fraction;
        float factor;
    };
    // A factor of -1 means no fill is drawn. 0.0009 is still too small, while 1/500 = 0.002 is
    // raised to 0.05 so that the first progress can be seen. Values in the middle pass unchanged,
    // 0.998 is taken to the full width, and 2 is held at 1.
    for (const Case& c : {Case{0, -1}, Case{0.0009f, -1}, Case{1.0f / 500, 0.05f}, Case{0.3f, 0.3f},
                          Case{499.0f / 500, 1}, Case{2, 1}}) {
        SCOPED_TRACE(c.fraction);
        EXPECT_FLOAT_EQ(EventProgressionStartedView::WidthFactor(c.fraction), c.factor);
    }
}

TEST_F(EventsTest, UnusableDocumentsAndEventsAreLeftOutWithAWarning) {
    struct Case {
        std::string document;
        std::size_t events;
        const char* logged; // empty: nothing warned
    };
    const std::string twoSteps = R"({"Target":1,"Cash":5},{"Target":2,"Cash":9})";
    // The first two fail as whole documents: one isn't JSON, the other is JSON but not an object.
    // An empty event list is accepted quietly. A bad date or step count drops the event with a
    // warning. A negative repeat gives one occurrence without a warning, and 400 is cut to 366
    // with one.
    for (const Case& c : {
             Case{"{not json", 0, "No local config found for game!"},
             Case{"[1,2]", 0, "No local config found for game!"},
             Case{R"({"Events":[]})", 0, ""},
             Case{OneEvent("32/12/2020", "1/1/2021", "2/1/2021", 0, "Revenue"), 0, "are not day/month/year"},
             Case{OneEvent("1/1/2021", "2021-01-02", "2/1/2021", 0, "Revenue"), 0, "are not day/month/year"},
             Case{OneEvent("1/1/2021", "1/1/2021", "2/1/2021", 0, "Revenue", twoSteps.c_str()), 0,
                  "2 steps instead of 3"},
             Case{OneEvent("1/1/2021", "1/1/2021", "2/1/2021 23:59:59", -4, "Revenue"), 1, ""},
             Case{OneEvent("1/1/2021", "1/1/2021", "2/1/2021", 400, "Revenue"), 366, "366 is the most"},
         }) {
        SCOPED_TRACE(c.document);
        // Must be in place before Prepare, since the warnings are written while the document is
        // read.
        engine::LogCapture log;
        Prepare(c.document);
        EXPECT_EQ(EventsAPI::Events().size(), c.events);
        if (*c.logged)
            EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
        else
            EXPECT_EQ(log.Text(), "");
    }
    // Without a document the panel shows nothing.
    Prepare("{not json");
    EXPECT_FALSE(EventsAPI::HasDocument());
    // The panel still gets a model, one of the kind that stands for no event, and not a null.
    EXPECT_TRUE(dynamic_cast<const NoneExistingProgressionViewModel*>(At("2021-01-01T12:00:00").get()));
}

TEST_F(EventsTest, ARepeatKeepsItsWallTimeAndNamesItsRecordsWithItsOwnStart) {
    // Paris changes to summer time on 28 March 2021: the repeats still start at 18:30 local time.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    // The zone changes before Prepare, because the dates become fixed moments there. The fixture's
    // destructor puts the old zone back.
    tzset();
    Prepare(OneEvent("26/3/2021", "27/3/2021 18:30:00", "27/3/2021 23:00:00", 3, "Customer"));
    ASSERT_EQ(EventsAPI::Events().size(), 3u);
    // 28 March has only 23 hours in this zone. Adding 86,400 seconds per repeat would move the
    // start to 19:30 from that day on, so days have to be added on the calendar.
    EXPECT_EQ(Iso(EventsAPI::Events()[2].StartDate), "2021-03-29T18:30:00");
    // The start was given with a time, so the record name carries it too, unlike the plain dates
    // in the built-in event's names.
    EXPECT_EQ(EventsAPI::Events()[1].RecordName, "28/3/2021 18:30:00");
    EXPECT_EQ(EventsAPI::Events()[0].RecordName, "27/3/2021 18:30:00");
    // At 20:00 the first occurrence has been over since 23:00 the day before and the second has
    // run since 18:30, so the served customer must land under the second one's key.
    ASSERT_TRUE(StartedAt("2021-03-28T20:00:00"));
    processor->IncrementServedCustomers();
    EXPECT_EQ(Store().GetInt("Event_Progress_28/3/2021 18:30:00"), 1);
}

} // namespace
