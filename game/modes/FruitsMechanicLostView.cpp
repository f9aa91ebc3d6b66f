// FruitsMechanicLostView: the lost card's restart.
#include "game/modes/FruitsMechanicLostView.h"

#include <utility>

// Holds the restart callback until the first tap on Restart moves it out, so further taps during
// the fade-out do nothing.
void FruitsMechanicLostView::Open(std::function<void()> onRestart) {
    restartFruitMechanic = std::move(onRestart);
    Show();
}

void FruitsMechanicLostView::Restart() {
    if (!restartFruitMechanic)
        return;
    Hide([restart = std::exchange(restartFruitMechanic, {})] {
        if (restart)
            restart();
    });
}
