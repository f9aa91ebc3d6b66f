// FruitsMechanicWonView: the mini-game's won card. Both buttons continue to the level's end; one reports
// the offer taken, the other skipped.
#pragma once

#include "game/ui/FadeInOutBehaviour.h"
#include "platform/ui/Button.h"

#include <functional>

class FruitsMechanicWonView : public FadeInOutBehaviour {
public:
    // Scene-wired: the offer button (NextLevel(true)) and the plain one (NextLevel(false)).
    engine::Ref<engine::Button> offerButton;
    engine::Ref<engine::Button> continueButton;

    void Open(std::function<void()> onSuccess);
    // The buttons: true for the offer button. Only the first tap continues.
    void NextLevel(bool offerTapped);

private:
    std::function<void()> successLevel;
};
