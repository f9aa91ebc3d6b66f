// FruitsMechanicProcessor: the panel and its three cards.
#include "game/modes/FruitsMechanicProcessor.h"

#include "game/modes/FruitsMechanicController.h"
#include "game/modes/FruitsMechanicLostView.h"
#include "game/modes/FruitsMechanicOfferView.h"
#include "game/modes/FruitsMechanicWonView.h"
#include "game/services/Tracker.h"

// Opens the panel's cards and passes each card's answer back to whoever asked. Offer waits for the
// panel's own Show to finish, while Won and the delayed lost card show the panel if it is hidden
// and open their card at once. A missing offer or won card counts as answered, so the game goes
// on.
void FruitsMechanicProcessor::Offer(const FruitsMechanicConfig& /*the card's texts are the scene's*/,
                                    std::function<void()> onAccepted) {
    Show([this, onAccepted = std::move(onAccepted)]() mutable {
        if (offerView)
            offerView->Open(std::move(onAccepted));
        else if (onAccepted)
            onAccepted();
    });
}

void FruitsMechanicProcessor::Won(std::function<void()> onSuccess) {
    if (!IsShown())
        Show();
    if (wonView)
        wonView->Open(std::move(onSuccess));
    else if (onSuccess)
        onSuccess();
}

void FruitsMechanicProcessor::ShowFailLevel() {
    Tracker::TrackWeighingVegetablesFailed();
    // A second failure within the 2 s replaces the pending card instead of opening it twice.
    _lostDelay.Kill();
    _lostDelay = engine::tween::DelayedCall(*this, LostViewDelay, [this] {
        if (!IsShown())
            Show();
        if (!lostView)
            return;
        // The restart comes after the player's tap, so both the panel and its controller are
        // checked again then.
        lostView->Open([self = engine::Ref<FruitsMechanicProcessor>(this)] {
            if (self && self->fruitsMechanicController)
                self->fruitsMechanicController->RestartLevel();
        });
    });
}
