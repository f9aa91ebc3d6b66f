// One chest of the chest room.
#include "game/progression/Chest.h"

#include "game/ui/ShineTurn.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"

#include <string>

// Plays one chest through its life: entrance, wobble, opening and reveal. PlayEntranceAnimation
// leads into StartWobble when it completes, and HandleTap passes a tap to onClick while the chest
// is closed. The owner then calls SetData and after it Open, which needs the stored Reward to
// choose what to reveal. _opened is never reset, so a chest serves for one opening.
void Chest::Awake() {
    // Drawn once per chest, so the nine chests wobble out of step.
    _wobblePause = engine::Random::Range(WobblePauseMin, WobblePauseMax);
}

void Chest::SetData(const ChestReward& reward) {
    Reward = reward;
    const bool cash = reward.type == RewardType::MoneyIncome;
    if (moneyParent)
        moneyParent->SetActive(cash);
    if (cash && moneyText)
        moneyText->text = "+" + std::to_string(reward.value);
    if (cosmeticImage) {
        cosmeticImage->GetSceneObject().SetActive(!cash);
        if (!cash)
            cosmeticImage->sprite = reward.image;
    }
}

void Chest::Open() {
    _opened = true;
    // The wobble loops without end, so it has to be killed here. The entrance may still be
    // running; its completion calls StartWobble, which sees _opened and does nothing.
    _wobble.Kill();
    if (chestImage)
        chestImage->GetSceneObject().SetActive(false);
    if (upperLayer)
        upperLayer->SetActive(false);
    // The content pops out of the opened chest.
    engine::SceneObject* content = Reward.type == RewardType::MoneyIncome
                                       ? moneyParent.Get()
                                       : (cosmeticImage ? &cosmeticImage->GetSceneObject() : nullptr);
    // Set to 0.6 first, so the tween has a way to grow to 1; out-back overshoots slightly before
    // it settles.
    if (content) {
        content->GetTransform().SetLocalScale({RevealScale, RevealScale, RevealScale});
        engine::tween::Scale(content->GetTransform(), 1.0f, RevealSeconds).SetEase(engine::Ease::OutBack);
    }
    if (Reward.type == RewardType::MoneyIncome || !shine)
        return;
    shine->SetActive(true);
    TurnShineForever(shine->GetTransform(), ShineHalfTurnSeconds);
}

void Chest::PlayEntranceAnimation() {
    _entrance.Kill();
    // Starts from whatever scale the chest has now; ChestPanel::CreateChests sets EntranceScale
    // beforehand.
    _entrance = engine::tween::Scale(GetTransform(), 1.0f, EntranceSeconds)
                    .SetEase(engine::Ease::InBack)
                    .OnComplete([this] {
                        _entered = true;
                        StartWobble();
                    });
}

void Chest::StartWobble() {
    if (_opened || !chestImage)
        return;
    engine::Transform& image = chestImage->GetTransform();
    _wobble.Kill();
    _wobble = engine::tween::CreateSequence(*this);
    // Swings to 5 degrees, across to -5 and back to 0. The middle swing covers twice the angle in
    // twice the time, which keeps the average speed even.
    _wobble.Append(engine::tween::RotateLocal(image, {0, 0, WobbleAngle}, WobbleOutSeconds))
        .Append(engine::tween::RotateLocal(image, {0, 0, -WobbleAngle}, WobbleSwingSeconds))
        .Append(engine::tween::RotateLocal(image, {0, 0, 0}, WobbleOutSeconds))
        .AppendInterval(_wobblePause)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

engine::Vector2 Chest::GetMoneyPosition() {
    auto* rect = GetSceneObject().GetComponent<engine::UiRect>();
    const engine::Vector2 centre =
        rect ? rect->ScreenPosition()
             : engine::Vector2{GetTransform().Position().x, GetTransform().Position().y};
    // The drop is in canvas units and the centre in screen units, so it is scaled: at a factor of
    // 2 the point lies 20 lower.
    return {centre.x, centre.y - MoneyDrop * engine::Canvas::ScaleFactor()};
}

void Chest::HandleTap() {
    if (_opened)
        return;
    if (onClick)
        onClick(*this);
}

engine::Button* Chest::GetButton() {
    // Looked up on first use and kept; while none is found, each call searches again.
    if (!_button)
        _button = GetSceneObject().GetComponent<engine::Button>();
    return _button.Get();
}
