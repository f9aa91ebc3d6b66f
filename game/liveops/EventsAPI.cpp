// The timed events: preparing the document, choosing the event to show, progress and claims.
#include "game/liveops/EventsAPI.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/liveops/EventsJsonRoot.h"
#include "game/progression/CosmeticShopHelper.h"
#include "platform/base/Json.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/base/Saturating.h"
#include "platform/services/CalendarClock.h"
#include "platform/services/UnixClock.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <fmt/format.h>

// Turns the events document into a list of dated events, chooses the one to show, and keeps
// progress and claims in the key-value store. Initialise has to come first, as it fills _document.
// GetProgressionViewModel then marks the running event active; before that, the counters and
// ClaimReward find no event and do nothing. Saved records are keyed by RecordName and outlast a
// reload, while rewards exchanged for cash live only in the loaded steps.
std::optional<EventsAPI::Document> EventsAPI::_document;

namespace {

using engine::CalendarClock;
using engine::LocalDateTime;

constexpr std::int64_t kSecondsPerDay = 86400;
// Texts from the document quoted in warnings are cut to this length.
constexpr std::size_t kQuotedLength = 40;

std::string Quoted(std::string_view text) {
    return text.size() <= kQuotedLength ? std::string(text)
                                        : std::string(text.substr(0, kQuotedLength)) + "…";
}

std::string UpperCased(std::string text) {
    // The lambda takes an unsigned char because toupper is undefined for negative values, which a
    // plain char can hold for non-ASCII text.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The document's date, as local time; nothing when it cannot be read.
std::optional<std::int64_t> ReadDate(const std::string& text) {
    // Either step can come back empty: reading the text, or turning the local time into Unix
    // seconds.
    const std::optional<LocalDateTime> local = CalendarClock::ParseDayMonthYear(text);
    return local ? CalendarClock::ToUnix(*local) : std::nullopt;
}

// The same local time of day `days` days later (a daylight-saving change in between keeps the wall time).
std::int64_t LaterDay(std::int64_t unixSeconds, int days) {
    const LocalDateTime local = CalendarClock::ToLocal(unixSeconds);
    // The plain day count is only the fallback. Three days are then 259200 seconds, which lands an
    // hour off the clock time across a daylight-saving change.
    return CalendarClock::WallTimeDaysLater(unixSeconds, days, local.hour, local.minute, local.second)
        .value_or(unixSeconds + days * kSecondsPerDay);
}

// A repeat's record name: its start in the document's form, the time only when it is not midnight.
std::string RecordNameOf(std::int64_t unixSeconds) {
    const LocalDateTime l = CalendarClock::ToLocal(unixSeconds);
    std::string name = CalendarClock::FormatDayMonthYear(l);
    // A start at 9:05 adds " 9:05:00", the hour unpadded. The result becomes part of the store
    // keys, so another form would cut repeats off from their saved progress.
    if (l.hour != 0 || l.minute != 0 || l.second != 0)
        name += fmt::format(" {}:{:02}:{:02}", l.hour, l.minute, l.second);
    return name;
}

// Reads the three dates; false (with a warning) when one cannot be read or the mission has not three steps.
bool PrepareConfigured(EventConfig& event, std::size_t index) {
    const std::optional<std::int64_t> announce = ReadDate(event.Announce);
    const std::optional<std::int64_t> start = ReadDate(event.Start);
    const std::optional<std::int64_t> end = ReadDate(event.End);
    if (!announce || !start || !end) {
        engine::Log::Warning(
            "Event {} is left out: its dates (\"{}\", \"{}\", \"{}\") are not day/month/year "
            "dates",
            index + 1, Quoted(event.Announce), Quoted(event.Start), Quoted(event.End));
        return false;
    }
    const std::size_t steps = event.Mission.config->Steps.size();
    // GetProgressionViewModel asks for the claims of steps 0, 1 and 2 by number, so the count is
    // settled here.
    if (steps != EventsAPI::StepCount) {
        engine::Log::Warning("Event {} is left out: its mission has {} steps instead of {}", index + 1, steps,
                             EventsAPI::StepCount);
        return false;
    }
    // Too many repeats are cut down, not rejected, which bounds the list Initialise builds.
    if (event.RepeatDays > EventsAPI::MaxRepeatDays) {
        engine::Log::Warning("Event {} repeats on {} days; {} is the most", index + 1, event.RepeatDays,
                             EventsAPI::MaxRepeatDays);
        event.RepeatDays = EventsAPI::MaxRepeatDays;
    }
    event.AnnounceDate = *announce;
    event.StartDate = *start;
    event.EndDate = *end;
    // The text is taken exactly as written. Rewriting the same moment in another form starts new
    // records for the event.
    event.RecordName = event.Start;
    return true;
}

// RepeatDays stays 0 in the result, and the three dates are moved separately, so each keeps its
// own local time of day.
EventConfig RepeatOf(const EventConfig& configured, int days) {
    EventConfig repeat;
    repeat.Mission = configured.Mission;
    repeat.AnnounceDate = LaterDay(configured.AnnounceDate, days);
    repeat.StartDate = LaterDay(configured.StartDate, days);
    repeat.EndDate = LaterDay(configured.EndDate, days);
    repeat.RecordName = RecordNameOf(repeat.StartDate);
    return repeat;
}

// Cash in place of a cosmetic kind the player owns completely.
void ReplaceSkins(EventConfig& event, bool hasLockedMoneys, bool hasLockedCashRegisters,
                  bool hasLockedEnvironments) {
    std::vector<MissionStepConfig>& steps = EventsAPI::GetMissionSteps(event);
    // The rate comes from the first step that pays cash, else it is one cash per unit of target.
    // If that step pays 200 at target 50, a cosmetic step with target 120 becomes 200 * 120 / 50 =
    // 480. The rate is a copy, so exchanges below do not alter it.
    MissionStepConfig reference{.Target = 100, .Cash = 100};
    if (auto it = std::find_if(steps.begin(), steps.end(), [](const auto& s) { return s.Cash > 0; });
        it != steps.end())
        reference = *it;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        MissionStepConfig& step = steps[i];
        // Claims are looked up under this event's own record, although the steps are shared with
        // its repeats.
        if (EventsAPI::IsClaimed(event, static_cast<int>(i)))
            continue;
        // A reference without a target would divide by zero: its cash is the rate's whole amount then.
        const long long amount = reference.Target > 0
                                     ? static_cast<long long>(reference.Cash) * step.Target / reference.Target
                                     : reference.Cash;
        // The product was formed as long long, since two ints multiplied can exceed int; it is
        // clamped before being narrowed.
        const int cash = static_cast<int>(std::clamp<long long>(amount, INT_MIN, INT_MAX));
        // Clearing the flag with the exchange keeps a later draw from exchanging the step again.
        if (step.Money && !hasLockedMoneys) {
            step.Cash = cash;
            step.Money = false;
        }
        if (step.Register && !hasLockedCashRegisters) {
            step.Cash = cash;
            step.Register = false;
        }
        if (step.Environment && !hasLockedEnvironments) {
            step.Cash = cash;
            step.Environment = false;
        }
    }
}

void AddProgress(const EventConfig& event, int amount) {
    auto& store = engine::KeyValueStore::Instance();
    const std::string key = EventsAPI::ProgressKey(event);
    // The sum stops at INT_MAX; wrapping to a negative number would make reached steps unclaimable
    // again.
    store.SetInt(key, engine::SaturatingAdd(store.GetInt(key), amount));
}

} // namespace

void EventsAPI::Initialise() {
    // Dropped first, so a document that cannot be read leaves no events instead of the previous
    // ones. Pointers and references handed out by ActiveEvent and Events end here.
    _document.reset();
    std::string text = RemoteConfigAPI::EventsConfig();
    // The default stands in for an empty text only; a text that fails to parse ends in the errors
    // below.
    if (text.empty())
        text = RemoteConfigAPI::DefaultEventsDocument();
    std::string error;
    const std::optional<engine::Json> json = engine::ParseJson(text, &error);
    if (!json || !json->is_object()) {
        engine::Log::Error(json ? "The events document is not a JSON object" : error);
        engine::Log::Error("No local config found for game!");
        return;
    }
    EventsJsonRoot root = engine::FromJson<EventsJsonRoot>(*json);
    Document document;
    for (std::size_t i = 0; i < root.Events.size(); ++i)
        if (PrepareConfigured(root.Events[i], i))
            document.events.push_back(root.Events[i]);
    const std::size_t configured = document.events.size();
    // The bound was taken before any repeat was added, so repeats are not repeated themselves.
    // RepeatDays of 3 adds copies one and two days later; 0 or 1 adds none. Access is by index
    // because push_back may move the storage. Configured events stay ahead of the repeats, which
    // matters to the search in GetProgressionViewModel.
    for (std::size_t i = 0; i < configured; ++i)
        for (int j = 1; j < document.events[i].RepeatDays; ++j)
            document.events.push_back(RepeatOf(document.events[i], j));
    _document = std::move(document);
}

const std::vector<EventConfig>& EventsAPI::Events() {
    // Static, so the returned reference stays valid when there is no document.
    static const std::vector<EventConfig> none;
    return _document ? _document->events : none;
}

const EventConfig* EventsAPI::ActiveEvent() {
    if (!_document || !_document->active)
        return nullptr;
    return &_document->events[*_document->active];
}

std::shared_ptr<const EventProgressionViewModel>
EventsAPI::GetProgressionViewModel(const CosmeticShopHelper* cosmetics) {
    if (!_document)
        return std::make_shared<NoneExistingProgressionViewModel>();
    const std::int64_t now = engine::UnixClock::Now();
    // List order decides when events overlap: an announced event ends the search before a running
    // one further on is looked at.
    for (std::size_t i = 0; i < _document->events.size(); ++i) {
        EventConfig& event = _document->events[i];
        if (IsNotAvailable(now, event))
            continue;
        if (IsAnnounced(now, event)) {
            auto model = std::make_shared<AnnouncedEventProgressionViewModel>();
            model->RemainingTime = std::chrono::seconds(event.StartDate - now);
            return model;
        }
        // Set before the claims are tested. An event with all three steps claimed is passed over
        // for display, yet it stays active and goes on counting unless a later running event
        // replaces it.
        _document->active = i;
        if (IsClaimed(event, 0) && IsClaimed(event, 1) && IsClaimed(event, 2))
            continue;
        // Done before the steps are copied into the model, so the panel shows the same cash that
        // ClaimReward returns. Without the helper, cosmetic rewards stay as they are.
        if (cosmetics)
            ReplaceSkinsForCashWhenPlayerHasThemAll(event, *cosmetics);
        auto model = std::make_shared<StartedEventProgressionViewModel>();
        model->Criteria = GetCriteria(event) == "Revenue" ? LocalisationKey::EVENT_STARTED_CRITERIA_REVENUE
                                                          : LocalisationKey::EVENT_STARTED_CRITERIA_CUSTOMERS;
        model->Current = GetCurrentProgress(event);
        // Never negative, since an event past its end was skipped above.
        model->RemainingTime = std::chrono::seconds(event.EndDate - now);
        const std::vector<MissionStepConfig>& steps = GetMissionSteps(event);
        // The braces fill EventStepViewModel by position; reordering its three neighbouring bools
        // would swap the rewards without a compile error.
        for (std::size_t s = 0; s < steps.size(); ++s)
            model->Steps.push_back({steps[s].Target, GetClaimStatus(event, static_cast<int>(s)),
                                    steps[s].Cash, steps[s].Money, steps[s].Environment, steps[s].Register});
        return model;
    }
    return std::make_shared<NoneExistingProgressionViewModel>();
}

void EventsAPI::IncrementServedCustomers() {
    // Upper-casing makes "Customer" and "customer" count alike; an event with another criteria is
    // left untouched.
    if (const EventConfig* event = ActiveEvent(); event && UpperCased(GetCriteria(*event)) == "CUSTOMER")
        AddProgress(*event, 1);
}

void EventsAPI::IncrementRevenue(int amount) {
    if (const EventConfig* event = ActiveEvent(); event && UpperCased(GetCriteria(*event)) == "REVENUE")
        AddProgress(*event, amount);
}

MissionStepConfig EventsAPI::ClaimReward(int step) {
    const EventConfig* event = ActiveEvent();
    // The index is all that is tested, so the caller must pass a step that was offered as
    // claimable. The default step returned here carries no reward.
    if (!event || step < 0 || step >= static_cast<int>(GetMissionSteps(*event).size()))
        return {};
    engine::KeyValueStore::Instance().SetInt(ClaimKey(*event, step), 1);
    return GetMissionSteps(*event)[static_cast<std::size_t>(step)];
}

int EventsAPI::GetCurrentProgress(const EventConfig& event) {
    return engine::KeyValueStore::Instance().GetInt(ProgressKey(event));
}

bool EventsAPI::IsClaimed(const EventConfig& event, int step) {
    return engine::KeyValueStore::Instance().GetInt(ClaimKey(event, step)) == 1;
}

ClaimStatus EventsAPI::GetClaimStatus(const EventConfig& event, int step) {
    // Tested first because progress stays at or above the target after a claim, and the step would
    // otherwise be claimable again.
    if (IsClaimed(event, step))
        return ClaimStatus::claimed;
    const std::vector<MissionStepConfig>& steps = GetMissionSteps(event);
    if (step >= 0 && step < static_cast<int>(steps.size()) &&
        GetCurrentProgress(event) >= steps[static_cast<std::size_t>(step)].Target)
        return ClaimStatus::claimable;
    return ClaimStatus::unclaimable;
}

const std::string& EventsAPI::GetCriteria(const EventConfig& event) {
    return event.Mission.config->Criteria;
}

// Writable even through a const event, since constness does not reach past the shared pointer.
// ReplaceSkins relies on this, and what it writes shows in the event's repeats too.
std::vector<MissionStepConfig>& EventsAPI::GetMissionSteps(const EventConfig& event) {
    return event.Mission.config->Steps;
}

bool EventsAPI::IsAnnounced(std::int64_t now, const EventConfig& event) {
    return now > event.AnnounceDate && now < event.StartDate;
}

bool EventsAPI::IsNotAvailable(std::int64_t now, const EventConfig& event) {
    // The last second still belongs to the event: at EndDate itself it is available, with 0
    // seconds remaining.
    return now < event.AnnounceDate || now > event.EndDate;
}

void EventsAPI::ReplaceSkinsForCashWhenPlayerHasThemAll(EventConfig& event,
                                                        const CosmeticShopHelper& cosmetics) {
    ReplaceSkins(event, cosmetics.HasLockedMoneys(), cosmetics.HasLockedCashRegisters(),
                 cosmetics.HasLockedEnviromnents());
}

std::string EventsAPI::ProgressKey(const EventConfig& event) {
    // The start's text is the only thing telling events apart here, so two with the same
    // RecordName share one counter.
    return ProgressKeyPrefix + event.RecordName;
}

std::string EventsAPI::ClaimKey(const EventConfig& event, int step) {
    // Steps count from 0: the first step of "21/12/2020" is kept under the prefix followed by
    // "21/12/2020_0". Changing this form would lose the claims already saved.
    return fmt::format("{}{}_{}", ClaimKeyPrefix, event.RecordName, step);
}
