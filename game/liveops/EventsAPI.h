// EventsAPI: the timed events of the remote configuration ("events"), prepared once for the whole run, and
// their progress and claims in the key-value store.
//
// An event is announced from AnnounceDate, runs from StartDate and is over after EndDate (local dates). The
// level scene asks once per load which event to show; a running event becomes the active one, and only the
// active event counts progress and takes claims. Saved (ints), by the event's record name (its Start text):
// "Event_Progress_<name>" the progress, "Event_Claim_<name>_<step>" 1 once step 0–2 is claimed.
//
// Preparing: a document that is not JSON leaves the run without events; an event whose dates cannot be read
// or whose mission has not exactly three steps is dropped with a warning; RepeatDays above 366 counts as 366.
#pragma once

#include "game/liveops/ClaimStatus.h"
#include "game/liveops/EventConfig.h"
#include "game/liveops/EventProgressionViewModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CosmeticShopHelper;

class EventsAPI {
public:
    static constexpr const char* ProgressKeyPrefix = "Event_Progress_";
    static constexpr const char* ClaimKeyPrefix = "Event_Claim_";
    static constexpr int StepCount = 3;
    static constexpr int MaxRepeatDays = 366;

    // Reads and prepares the document: the configured events in document order, then their repeats.
    // Forgets the active event.
    static void Initialise();
    // Whether a document was prepared (false before Initialise and after an unreadable document).
    static bool HasDocument() { return _document.has_value(); }
    // The prepared events, repeats included.
    static const std::vector<EventConfig>& Events();
    // The running event last chosen for display, if any.
    static const EventConfig* ActiveEvent();

    // Chooses the event to show at the calendar's now and sets the active event. A running event's cosmetic
    // rewards the player owns completely are turned into cash first (not without `cosmetics`).
    static std::shared_ptr<const EventProgressionViewModel>
    GetProgressionViewModel(const CosmeticShopHelper* cosmetics);
    // One more served customer, for an active event counting customers.
    static void IncrementServedCustomers();
    // Whole units of income, for an active event counting revenue.
    static void IncrementRevenue(int amount);
    // Saves the active event's step as claimed and answers its reward; an empty step without an active
    // event or for a step outside 0–2.
    static MissionStepConfig ClaimReward(int step);

    static int GetCurrentProgress(const EventConfig& event);
    static bool IsClaimed(const EventConfig& event, int step);
    static ClaimStatus GetClaimStatus(const EventConfig& event, int step);
    static const std::string& GetCriteria(const EventConfig& event);
    static std::vector<MissionStepConfig>& GetMissionSteps(const EventConfig& event);
    // After AnnounceDate and before StartDate (exactly at either, the event runs).
    static bool IsAnnounced(std::int64_t now, const EventConfig& event);
    // Before AnnounceDate or after EndDate.
    static bool IsNotAvailable(std::int64_t now, const EventConfig& event);
    // A step that rewards a kind of cosmetic the player owns completely, and is not claimed, pays cash
    // instead: the first cash step's rate (cash per unit of target; 1 when no step pays cash) times its
    // own target. Changes the mission the event shares with its repeats.
    static void ReplaceSkinsForCashWhenPlayerHasThemAll(EventConfig& event,
                                                        const CosmeticShopHelper& cosmetics);

    static std::string ProgressKey(const EventConfig& event);
    static std::string ClaimKey(const EventConfig& event, int step);

private:
    struct Document {
        std::vector<EventConfig> events;
        std::optional<std::size_t> active;
    };
    static std::optional<Document> _document;
};
