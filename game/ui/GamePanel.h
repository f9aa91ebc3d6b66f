// GamePanel: the in-level HUD layer: the customer's speech bubble and the red flash of an alarm. (The chest
// key counter and the thief's options join it with their own features.)
#pragma once

#include "game/config/FruitType.h"
#include "game/ui/FadeInOutBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Tween.h"

class SpeechBubble;

namespace engine {
class Image;
}

class GamePanel : public FadeInOutBehaviour {
public:
    static constexpr float RedAlertAlpha = 0.4f;
    static constexpr float RedAlertHalfCycle = 0.25f;
    static constexpr int RedAlertHalfCycles = 6;

    engine::Ref<SpeechBubble> speechBubble;
    // Full-screen flash image; hidden between alerts.
    engine::Ref<engine::Image> redImage;

    void ShowSpeechBubble(FruitType fruitType, float weight, bool downSide);
    void ShowMoneyBubble(double money, bool downSide);
    void HideSpeechBubble();

    // Three red flashes (0 to 0.4 alpha and back, 0.25 s each way), then the image is hidden. A new alert
    // starts the flashes again.
    void ShowRedAlert();

private:
    engine::TweenHandle _redAlert;
};
