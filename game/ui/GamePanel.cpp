// The in-level HUD layer.
#include "game/ui/GamePanel.h"

#include "game/store/SpeechBubble.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

// Passes bubble calls on to the speech bubble, when there is one, and flashes a full-screen image
// for an alarm. The flash has a tween handle of its own, so restarting it leaves the panel's fade
// alone.
void GamePanel::ShowSpeechBubble(FruitType fruitType, float weight, bool downSide) {
    if (speechBubble)
        speechBubble->Show(fruitType, weight, downSide);
}

void GamePanel::ShowMoneyBubble(double money, bool downSide) {
    if (speechBubble)
        speechBubble->Show(money, downSide);
}

void GamePanel::HideSpeechBubble() {
    if (speechBubble)
        speechBubble->Hide();
}

void GamePanel::ShowRedAlert() {
    engine::Image* image = redImage.Get();
    if (!image)
        return;
    // A flash still running would go on changing the alpha reset below.
    _redAlert.Kill();
    image->color = engine::Color{1, 0, 0, 0};
    image->GetSceneObject().SetActive(true);
    // Six half cycles take 6 × 0.25 = 1.5 s. The count must stay even for the yoyo to end at alpha
    // 0.
    _redAlert = engine::tween::Fade(*image, RedAlertAlpha, RedAlertHalfCycle)
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(RedAlertHalfCycles, engine::LoopType::Yoyo)
                    .OnComplete([image] { image->GetSceneObject().SetActive(false); });
}
