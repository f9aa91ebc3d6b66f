// FruitsMechanicWonView: the won card's two buttons.
#include "game/modes/FruitsMechanicWonView.h"

#include "game/services/Tracker.h"

#include <utility>

void FruitsMechanicWonView::Open(std::function<void()> onSuccess) {
    successLevel = std::move(onSuccess);
    Show();
}

void FruitsMechanicWonView::NextLevel(bool offerTapped) {
    // The level's end runs once, however often the buttons are tapped.
    if (!successLevel)
        return;
    if (offerTapped)
        Tracker::TrackWeighingVegetablesOfferAccepted();
    else
        Tracker::TrackWeighingVegetablesOfferSkipped();
    Hide([next = std::exchange(successLevel, {})] {
        if (next)
            next();
    });
}
