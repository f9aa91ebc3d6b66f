// The pointing hand drawn over the game: every hint the game shows with a hand (the security tag, the
// barcode scanner, the scale, and the money hints), one animation at a time. Starting a hint stops the one
// before; Hide stops it and hides the hand.
//
// The hand's pivot is its fingertip, so every position given here is where the fingertip points. Hints
// over things in the 3D view take those things' screen points when they start (the camera stands still
// while a hint runs). Touches pass through the overlay.
#pragma once

#include "game/ui/MoneyExchangeTutorialView.h"
#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/render/Camera.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"

#include <functional>
#include <vector>

class CashRegister;

class TutorialCanvas : public engine::Component {
public:
    // [SECTION] Timings
    static constexpr float PulseScale = 1.5f;
    static constexpr float PulseDuration = 1.0f;
    static constexpr float BarcodeHintDuration = 1.0f;
    static constexpr float BasketToScaleDuration = 2.0f;
    static constexpr float ExchangeHintDuration = 1.0f;
    static constexpr float MoneyHintDuration = 1.0f;
    static constexpr float MoneyHintLead = 0.2f;
    static constexpr engine::Vector2 FruitMechanicHandPosition{0, -475};

    // [SECTION] Scene-wired
    engine::Ref<engine::Camera> MainCamera;
    engine::Ref<engine::UiRect> Hand;
    // One marker over each drawer compartment, ascending value (0.01 … 50).
    std::vector<engine::Ref<engine::UiRect>> RegisterSlots;
    // The fallback marker.
    engine::Ref<engine::UiRect> BottomBanknote;
    // The drawer the RegisterSlots markers are kept over, and the customer's payment area CustomerArea is.
    engine::Ref<CashRegister> cashRegister;
    engine::Ref<engine::SceneObject> customerAreaTarget;
    engine::Ref<engine::UiRect> CustomerArea;
    // Where the scanner's hints start and end: the gun on its stand. Without it, BottomBanknote.
    engine::Ref<engine::SceneObject> scannerRest;
    // The exchange lesson's panel (below the hand).
    engine::Ref<::MoneyExchangeTutorialView> MoneyExchangeTutorialView;
    engine::Ref<engine::Label> tapText;
    engine::Ref<engine::Label> tapAndHoldText;

    // [SECTION] The hand
    // Stops the current animation and shows the hand at scale 1.
    void ActivateHand();
    void DeactivateHand();
    void StopTween();
    void Hide();
    bool IsHandShown() const;
    // Where the fingertip is now (screen pixels).
    engine::Vector2 HandScreenPosition() const;

    // [SECTION] Hints
    // A pulsing hand on the product's security tag.
    void ShowProductAlarmTutorial(engine::Vector3 worldPosition);
    // From the scanner to the price tag, over and over.
    void ShowBarcodeToProduct(engine::Vector3 worldPosition);
    // From the price tag back to the scanner's place, over and over.
    void ShowProductToBarcode(engine::Vector3 worldPosition);
    // From the basket to the scale, over and over.
    void ShowBasketToScale(engine::Vector3 from, engine::Vector3 to);
    // A pulsing hand just right of a button in the 3D view.
    void ShowPressButton(engine::Vector3 worldPosition);
    // From the compartment of `from` to that of `to`, over and over: break a piece into the other.
    void ShowMoneyExchange(const engine::Decimal& from, const engine::Decimal& to);
    // The exchange lesson: the panel opens on its first page for breaking a piece worth `exchangeValue`
    // into the missing `lackingValue`, the hand hidden until Next; `onStep1Finished` runs on Next.
    void ShowMoneyExchange(const engine::Decimal& exchangeValue, const engine::Decimal& lackingValue,
                           std::function<void()> onStep1Finished);
    // Stops the hand and hides it and the exchange panel.
    void HideMoneyExchangeTutorial();
    // The largest denomination at most `amount`; 0 below a cent.
    static engine::Decimal CalculateLargestChangeFor(const engine::Decimal& amount);
    // From a piece of the customer's cash (at `worldPosition`) to the compartment of its value.
    void ShowMoneyToRegister(const engine::Decimal& value, engine::Vector3 worldPosition);
    // From the compartment of the largest piece that fits `remainingChange` to the customer; with less than
    // a cent owed, the hand keeps what it showed.
    void ShowGiveMoneyBack(const engine::Decimal& remainingChange);
    // The screen point of the compartment marker of `value`; BottomBanknote's for a value with none.
    engine::Vector2 GetPositionForCashSlot(const engine::Decimal& value);
    // The fruit mini-game's tap-and-hold hint: the hand low in the middle of the screen, pulsing to 1.5 and
    // back (1 s each way, easing in), and the tap-and-hold text.
    void ShowFruitMechanicTutorial();
    void HideFruitMechanicTutorial();
    // The captions alone (the thief's tap, the fruit mini-game's tap-and-hold).
    void ShowTapAndHold();
    void HideTapAndHold();
    void ShowTap();
    void HideTap();
    bool IsTapShown() const;

protected:
    void Awake() override;

private:
    engine::Vector2 ScreenOf(engine::Vector3 world) const;
    engine::Vector2 ScannerScreenPoint() const;
    void PlaceHand(engine::Vector2 screen);
    // The markers over the compartments, where the camera now shows them.
    void PlaceRegisterSlots();
    void Pulse();
    // The hand from `from` to `to` over `duration`, again and again.
    void Travel(engine::Vector2 from, engine::Vector2 to, float duration);
    // From `from` to `to` over `duration` after `lead`, a wait of `hold`, over and over (sine-in).
    void Loop(engine::Vector2 from, engine::Vector2 to, float lead, float duration, float hold);

    engine::Ref<engine::Camera> _camera;
    engine::Sequence _sequence;
    engine::TweenHandle _tween;
};
