// Chest: one chest of the chest room. Closed it wobbles on its spot; a tap asks the room (onClick) to open
// it with a key; opened it shows what it held: "+50" over a coin, or the won skin's picture on a turning
// shine.
//
// An opened chest refuses further taps: its reward has been given and stays on show. The entrance, the
// wobble and the shine belong to the chest and stop with it.
#pragma once

#include "game/progression/ChestReward.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Tween.h"

#include <functional>

namespace engine {
class Button;
class Image;
class Label;
class SceneObject;
} // namespace engine

class Chest : public engine::Component {
public:
    static constexpr float EntranceScale = 1.75f;
    static constexpr float EntranceSeconds = 0.25f;
    static constexpr float WobbleAngle = 5.0f;
    static constexpr float WobbleOutSeconds = 0.1f;
    static constexpr float WobbleSwingSeconds = 0.2f;
    static constexpr float WobblePauseMin = 0.25f, WobblePauseMax = 0.35f;
    static constexpr float ShineHalfTurnSeconds = 4.0f;
    // The content pops out of the opened chest from this scale.
    static constexpr float RevealScale = 0.6f;
    static constexpr float RevealSeconds = 0.3f;
    // The money flight starts this many canvas units below the chest.
    static constexpr float MoneyDrop = 10.0f;

    // Scene-wired.
    std::function<void(Chest&)> onClick;
    engine::Ref<engine::SceneObject> moneyParent;
    engine::Ref<engine::Label> moneyText;
    engine::Ref<engine::Image> chestImage;
    engine::Ref<engine::SceneObject> upperLayer;
    engine::Ref<engine::Image> cosmeticImage;
    engine::Ref<engine::SceneObject> shine;

    // The reward put in by SetData.
    ChestReward Reward;

    // Cash: "+" and the amount on the coin; anything else: the reward's picture.
    void SetData(const ChestReward& reward);
    // The closed chest disappears and its content pops out; a cosmetic's shine starts turning.
    void Open();
    // From 1.75 times its scale to 1 (0.25 s, in-back), then the endless wobble.
    void PlayEntranceAnimation();
    // The screen point the money flight of a cash reward starts from.
    engine::Vector2 GetMoneyPosition();

    bool IsOpen() const { return _opened; }
    // The entrance has finished (the chest is at its place and size).
    bool HasEntered() const { return _entered; }

    // Bound to the chest's button: an opened chest ignores it.
    void HandleTap();
    // The button on the chest's object that takes its taps (null without one).
    engine::Button* GetButton();

protected:
    void Awake() override;

private:
    void StartWobble();

    engine::Ref<engine::Button> _button;
    bool _opened = false;
    bool _entered = false;
    float _wobblePause = WobblePauseMin;
    engine::TweenHandle _entrance;
    engine::Sequence _wobble;
};
