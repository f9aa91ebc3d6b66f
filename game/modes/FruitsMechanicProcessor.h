// FruitsMechanicProcessor: the fruit mini-game's panel with its three cards: the offer (accept only), the
// won card (two buttons that differ only in what they report) and the lost card (restart).
#pragma once

#include "game/config/LevelConfig.h"
#include "game/ui/FadeInOutBehaviour.h"
#include "platform/engine/Tween.h"

#include <functional>

namespace engine {
class Label;
}

class FruitsMechanicController;
class FruitsMechanicOfferView;
class FruitsMechanicWonView;
class FruitsMechanicLostView;

class FruitsMechanicProcessor : public FadeInOutBehaviour {
public:
    static constexpr float LostViewDelay = 2.0f;

    // Scene-wired. Nothing writes MoneyLabel.
    engine::Ref<engine::Label> MoneyLabel;
    engine::Ref<FruitsMechanicOfferView> offerView;
    engine::Ref<FruitsMechanicWonView> wonView;
    engine::Ref<FruitsMechanicLostView> lostView;
    engine::Ref<FruitsMechanicController> fruitsMechanicController;

    // The panel, then the offer card; accepting fades the card out and calls onAccepted.
    void Offer(const FruitsMechanicConfig& config, std::function<void()> onAccepted);
    // The won card; its continue fades it out and calls onSuccess, once.
    void Won(std::function<void()> onSuccess);
    // Reports the failure, then after 2 s the lost card; its restart fades it out and restarts.
    void ShowFailLevel();

private:
    engine::TweenHandle _lostDelay;
};
