// FruitsMechanicOfferView: opening the offer card and its one answer.
#include "game/modes/FruitsMechanicOfferView.h"

#include <utility>

void FruitsMechanicOfferView::Open(std::function<void()> onResponded) {
    _onResponded = std::move(onResponded);
    Show();
}

void FruitsMechanicOfferView::Accept() {
    if (!_onResponded)
        return;
    Hide([answer = std::exchange(_onResponded, {})] {
        if (answer)
            answer();
    });
}
