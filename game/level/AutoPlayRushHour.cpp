// The rush hour's cards and waits as the automated player answers them.
#include "game/level/AutoPlayRushHour.h"

#include "game/level/AutoPlayPanels.h"
#include "game/level/GameController.h"
#include "game/modes/CountdownProcessor.h"
#include "game/modes/RushHourLostView.h"
#include "game/modes/RushHourOfferView.h"
#include "game/modes/RushHourProcessor.h"
#include "game/modes/RushHourWonView.h"
#include "game/services/AdsAPI.h"
#include "game/store/MapController.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace {

// The rush hour whose countdown ran out once in this scene (the lost card opened), for "late=1".
engine::Ref<RushHourProcessor> g_ranOut;

// Stricter than Open: the card must also accept input, so a card that is up but not yet
// interactable gets no tap.
bool Answers(RushHourView* view) {
    return view && view->IsShown() && view->Group().interactable;
}

// Looks only at the object being active, so AutoPlayWaitsForRushHour also holds play while a card
// is up but not answering.
bool Open(RushHourView* view) {
    return view && view->GetSceneObject().ActiveInHierarchy();
}

// A video already pending rules out asking for another.
bool VideoToWatch() {
    return AdsAPI::CanRequestRewardedVideo() && !AdsAPI::IsRewardedVideoPending();
}

} // namespace

// Cards are tried in the order offer, lost, won, and one that does not answer is passed over. The
// offer and lost cards are also left alone while a rewarded video is pending, so the choice
// already made is not tapped over.
std::optional<engine::Vector2> AutoPlayRushHourTap(GameController& controller,
                                                   const AutoPlayChoices& choices) {
    RushHourProcessor* processor = controller.rushHourProcessor.Get();
    if (!processor || !controller.IsRushHourLevel())
        return std::nullopt;
    if (RushHourOfferView* offer = processor->offerView.Get();
        Answers(offer) && !AdsAPI::IsRewardedVideoPending()) {
        // A zero cost means entry is by video. With "accept" and a cost of 200, AcceptWithCost is
        // tapped whether or not a video is available; with a cost of 0 and no video to watch, the
        // offer is rejected.
        const bool cash = processor->Cost() != 0;
        const bool enter = choices.Is("rush", "accept") && (cash || VideoToWatch());
        if (!enter)
            return TappableButtonPoint(offer->RejectButton);
        return TappableButtonPoint(cash ? offer->AcceptWithCost : offer->AcceptWithRewardedVideo);
    }
    if (RushHourLostView* lost = processor->lostView.Get();
        Answers(lost) && !AdsAPI::IsRewardedVideoPending()) {
        // Noted before the choice is looked at, so it holds whether more time is taken or refused.
        // AutoPlayWaitsForRushHour reads it to wait out the countdown only once.
        g_ranOut = processor;
        const bool more = choices.Is("out-of-time", "more") && VideoToWatch();
        return TappableButtonPoint(more ? lost->AcceptButton : lost->RejectButton);
    }
    // Once the reward is credited the card is not tapped again, even if it still answers while
    // going away.
    if (RushHourWonView* won = processor->wonView.Get(); Answers(won) && !processor->RewardCredited())
        return TappableButtonPoint(won->ClaimButton);
    return std::nullopt;
}

// True means play should pause: a card is up, the product to scan is not there yet, or the
// countdown is being left to run out on purpose.
bool AutoPlayWaitsForRushHour(GameController& controller, const AutoPlayChoices& choices) {
    RushHourProcessor* processor = controller.rushHourProcessor.Get();
    if (!processor || !controller.IsRushHourLevel())
        return false;
    if (Open(processor->offerView.Get()) || Open(processor->lostView.Get()) || Open(processor->wonView.Get()))
        return true;
    if (controller.GetGameState() == GameState::ScanBarcode) {
        // In the scanning state the product can be missing or inactive; there is nothing to scan
        // until it is active.
        const Product* product = controller.mapController ? controller.mapController->GetProduct() : nullptr;
        if (!product || !product->GetSceneObject().ActiveInHierarchy())
            return true;
    }
    CountdownProcessor* countdown = processor->countdownProcessor.Get();
    // With "late=1" this holds until the lost card has answered for this processor. If more time
    // is then bought, the countdown runs again but g_ranOut matches, so play goes on. A different
    // processor does not match and is waited out afresh.
    return choices.Is("late", "1") && countdown && countdown->IsCounting() && g_ranOut.Get() != processor;
}

std::optional<AutoPlayRushHourResult> AutoPlayRushHourOutcome(const GameController& controller) {
    const RushHourProcessor* processor = controller.rushHourProcessor.Get();
    if (!processor || !controller.IsRushHourLevel())
        return std::nullopt;
    AutoPlayRushHourResult result;
    // The paid cost is filled in for all outcomes, while reward is set only for "won".
    result.cost = engine::Decimal(processor->PaidCost());
    if (processor->RewardCredited()) {
        result.outcome = "won";
        result.reward = engine::Decimal(processor->Reward());
    } else {
        // Reached only without a credited reward, so having entered means "given up", and never
        // having entered means "refused".
        result.outcome = processor->Entered() ? "given up" : "refused";
    }
    return result;
}
