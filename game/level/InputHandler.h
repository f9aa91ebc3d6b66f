// Turns the player's one-finger touches into the sale's actions: dragging the customer's cash into the
// drawer, pulling pieces out of the drawer and handing them to the customer, tapping a handed-over piece
// back, exchanging a piece between compartments and tapping a security tag. What a touch means depends on
// the level controller's state. It also measures how long the player has been idle.
//
// Lives on the level controller's object, which it reads the state from. Switched on and off by the
// level controller (SetEnabled): while off nothing is read and the idle timers stand still. Touches that
// the interface took (a button, a panel) never reach the sale.
//
// [SECTION] index: fields, operations, per-frame steps (press, drag, release, idle timing), exchange rules.
#pragma once

#include "game/level/DragPlane.h"
#include "game/level/ExchangeIcon.h"
#include "game/level/GameState.h"
#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/Physics.h"

#include <string_view>

class CashRegister;
class CashRegisterSlot;
class CustomerPaymentArea;
class GameController;
class Fruit;
class Money;
class ScaleMachine;
class FruitsBlocker;
class FruitsMechanicController;
class IndicatorController;
class ScannerGun;

class InputHandler : public engine::Component {
public:
    // [SECTION] Fields
    static constexpr float RayDistance = 100.0f;
    // A piece handed to the customer moves to this layer, where a tap takes it back.
    static constexpr int ChangeLayer = 14;
    // The finger's motion moves the scanner across, and up and away together.
    static constexpr float ScannerScaleX = 0.4f;
    static constexpr float ScannerScaleUp = 0.5f;
    static constexpr float ScannerScaleAway = 0.6f;
    // A dragged piece of produce follows the finger's depth fully and its sideways motion by this much.
    static constexpr float FruitScaleX = 0.4f;
    // How far toward the customer a piece must move to count as offered.
    static constexpr float MinimumForwardMove = 0.0001f;
    // While a piece is dragged the drawer is looked at along the finger's way at least this often (a
    // fraction of the screen's width), whatever the frame rate.
    static constexpr float TargetSweepSpacing = 0.01f;
    // A piece tapped back first jumps by this much, then flies home.
    static constexpr engine::Vector3 TakeBackJump{-0.05f, 0.2f, 0};
    // The exchange icon sits this far above a dragged piece and toward the camera.
    static constexpr float ExchangeIconLift = 0.02f;
    static constexpr float ExchangeIconTowardCameraBanknote = 0.011f;
    static constexpr float ExchangeIconTowardCameraCoin = 0.006f;
    // After an idle event, no further one for this many seconds.
    static constexpr float IdleCooldown = 10.0f;

    static constexpr std::string_view MoneyTag = "Money";
    static constexpr std::string_view SlotTag = "CashRegisterSlot";
    static constexpr std::string_view ScannerTag = "Scanner";
    static constexpr std::string_view FruitTag = "Fruit";

    // No touch for the inactivity timeout (at most once per IdleCooldown).
    engine::Event<> onPlayerDidNothingForSomeTime;
    // The first touch within IdleCooldown of an idle event.
    engine::Event<> onPlayerTakeActionAfterAWhile;
    // A tap hit the product's security tag.
    engine::Event<> productAlarmTapped;

    // Scene-wired.
    engine::Ref<engine::Camera> cam;
    engine::Ref<CustomerPaymentArea> possibleCustomerTarget;
    engine::Ref<CashRegister> cashRegister;
    engine::Ref<ScaleMachine> scaleMachine;
    engine::Ref<ExchangeIcon> exchangeIcon;
    engine::LayerMask productAlarm = 0;
    engine::LayerMask coinSlot = 0;
    engine::LayerMask banknoteSlot = 0;
    engine::LayerMask paybackChange = engine::LayerMaskOf(ChangeLayer);
    engine::LayerMask fruitLayer = 0;
    // The layers a press must hit something on before anything else is looked at.
    engine::LayerMask defaultLayer = engine::LayerMaskOf(0);
    // Seconds between fruits while the finger is held in the fruit mini-game.
    float spawnDelay = 0.2f;
    // The fruit mini-game's controller (its gate and gauge are set with it, SetFruitMechanic).
    engine::Ref<FruitsMechanicController> fruitsMechanic;

    // A touch was held or pressed in this frame.
    bool hadAction = false;
    // Seconds without a touch.
    float actionTimer = 0;
    // Seconds left in which no new idle event is raised; may run below 0.
    float actionCooldownTimer = 0;

    // [SECTION] Operations
    // The exchange tutorial allows only one drop: the piece worth `exchangeMoney` onto the compartment worth
    // `lackOfMoney`.
    void EnableMoneyExchangeTutorial(const engine::Decimal& exchangeMoney,
                                     const engine::Decimal& lackOfMoney);
    void DisableMoneyExchangeTutorial();
    // The fruit mini-game a held finger pours into (InputHandlerFruitMechanic.cpp).
    void SetFruitMechanic(FruitsMechanicController& controller, FruitsBlocker& blocker,
                          IndicatorController& indicator);

    // The rules of an exchange drop of a piece worth `from` onto the compartment worth `to`.
    bool TutorialForbidsExchange(const engine::Decimal& from, const engine::Decimal& to) const;
    // Combining into a larger piece needs enough of the smaller pieces in the drawer.
    bool HasEnoughSmallChange(const engine::Decimal& from, const engine::Decimal& to) const;

    // The drag in progress, for the automated player and tests.
    bool IsDraggingMoney() const { return _hasActiveMoney; }
    Money* MovingMoney() const { return _movingMoney.Get(); }
    CashRegisterSlot* PossibleRegisterTarget() const { return _possibleRegisterTarget.Get(); }
    float InactivityTimeout() const { return _inactivityTimeout; }
    Fruit* MovingFruit() const { return _hasActiveFruit ? _movingFruit.Get() : nullptr; }
    ScannerGun* GrabbedScanner() const { return _isScannerGunGrabbed ? _scannerGun.Get() : nullptr; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // [SECTION] Per-frame steps
    GameState CurrentState() const;
    // In the fruit mini-game: press opens the gate, holding pours, release closes it.
    void FruitMechanicStep();
    // The pointer on the counter plane, as (x, 0, y) of the world point under it.
    engine::Vector3 TouchPositionXZ() const;
    // The pointer on the plane the dragged piece moves in (the previous point when the ray misses it).
    engine::Vector3 PointerOnDragPlane() const;
    // Starts a drag in the plane at `height`, the piece `offset` away from the finger's point on it.
    void StartMoneyDrag(float height, engine::Vector3 offset);
    bool Cast(engine::LayerMask mask, engine::RaycastHit& hit) const;
    bool Cast(engine::LayerMask mask, engine::RaycastHit& hit, engine::Vector2 screen) const;
    // The first hit of the coin-slot layer, then of the banknote-slot layer, under the screen point.
    bool CastSlots(engine::RaycastHit& hit, engine::Vector2 screen) const;
    void MoneyPress(GameState state);
    void TakeBack(Money& money);
    void DragMoney(GameState state);
    // The drop target as the finger passes over the screen point.
    void LookForTarget(GameState state, engine::Vector2 screen);
    void UpdateExchangePreview();
    void Release(GameState state);
    void ReleaseInsertMoney();
    void ReleaseRefundChange();
    void ReleaseProductAlarm();
    void PressFruit();
    void DragFruit();
    void ReleaseFruit();
    void PressScanner(const engine::RaycastHit& hit);
    void DragScanner();
    void ReleaseScanner();
    void ForgetDrag();
    void HideExchangePreview();
    void UpdateIdleTimers();

    engine::Ref<GameController> _gameController;
    engine::Ref<FruitsBlocker> _fruitsBlocker;
    engine::Ref<IndicatorController> _indicatorController;
    // Time since the last mini-game fruit; kept between holds.
    float _timer = 0;
    // The press that opened the gate is still down.
    bool _holdingFruitGate = false;
    float _inactivityTimeout = 3.0f;
    bool _autoSlot = true;

    engine::Ref<Money> _movingMoney;
    bool _hasActiveMoney = false;
    engine::Vector3 _prevTouchPosXZ{};
    // The pointer's screen point at the drag's last step.
    engine::Vector2 _prevPointer{};
    // A dragged piece stays at `_grabOffset` from the finger's point on this plane.
    DragPlane _dragPlane;
    engine::Vector3 _grabOffset{};
    // The drag's movement toward the customer so far.
    float _dragForward = 0;
    engine::Ref<Fruit> _movingFruit;
    bool _hasActiveFruit = false;
    engine::Ref<ScannerGun> _scannerGun;
    bool _isScannerGunGrabbed = false;
    engine::Ref<CashRegisterSlot> _possibleRegisterTarget;
    engine::Ref<CashRegisterSlot> _lastSelectedSlotOnRefund;
    engine::Decimal _forcedRegisterExchangeFromValue;
    engine::Decimal _forcedRegisterExchangeToValue;
};
