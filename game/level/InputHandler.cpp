// The sale's touch handling: presses, drags and releases on the counter and the drawer, and idle timing.
#include "game/level/InputHandler.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/level/FingerPath.h"
#include "game/level/GameController.h"
#include "game/money/CashRegister.h"
#include "game/money/CashRegisterSlot.h"
#include "game/money/CustomerPaymentArea.h"
#include "game/money/Denominations.h"
#include "game/money/Money.h"
#include "game/money/PosMachineButton.h"
#include "game/services/Tracker.h"
#include "game/store/Fruit.h"
#include "game/store/ScaleMachine.h"
#include "game/store/ScannerGun.h"
#include "game/ui/HapticFeedback.h"
#include "platform/base/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiInput.h"

#include <cmath>

namespace {

// The object a hit stands for: the one hit, or its nearest tagged ancestor when it carries no tag of its
// own (a collider on an untagged child), when that tag is `tag`. A tagged piece lying in a tagged
// compartment is the piece, not the compartment.
engine::SceneObject* TaggedObject(const engine::RaycastHit& hit, std::string_view tag) {
    for (engine::Transform* t = &hit.GetTransform(); t; t = t->Parent()) {
        engine::SceneObject& object = t->GetSceneObject();
        if (object.CompareTag("Untagged"))
            continue;
        return object.CompareTag(tag) ? &object : nullptr;
    }
    return nullptr;
}

template <class T>
T* TaggedComponent(const engine::RaycastHit& hit, std::string_view tag) {
    engine::SceneObject* object = TaggedObject(hit, tag);
    return object ? object->GetComponent<T>() : nullptr;
}

void PlayFailureHaptic() {
    HapticFeedback::Play(HapticPattern::Failure);
}

} // namespace

// [SECTION] Operations

void InputHandler::EnableMoneyExchangeTutorial(const engine::Decimal& exchangeMoney,
                                               const engine::Decimal& lackOfMoney) {
    _forcedRegisterExchangeFromValue = exchangeMoney;
    _forcedRegisterExchangeToValue = lackOfMoney;
}

void InputHandler::DisableMoneyExchangeTutorial() {
    _forcedRegisterExchangeFromValue = engine::Decimal::Zero();
    _forcedRegisterExchangeToValue = engine::Decimal::Zero();
}

bool InputHandler::TutorialForbidsExchange(const engine::Decimal& from, const engine::Decimal& to) const {
    if (_forcedRegisterExchangeFromValue == engine::Decimal::Zero() ||
        _forcedRegisterExchangeToValue == engine::Decimal::Zero())
        return false;
    return from != _forcedRegisterExchangeFromValue || to != _forcedRegisterExchangeToValue;
}

bool InputHandler::HasEnoughSmallChange(const engine::Decimal& from, const engine::Decimal& to) const {
    if (!(from < to))
        return true;
    if (!cashRegister)
        return false;
    // Worked out in single precision, as the drawer's combining rule is.
    const float ratio = to.ToFloat() / from.ToFloat();
    return static_cast<float>(cashRegister->GetCurrentMoneyCount(from)) >= std::ceil(ratio);
}

// [SECTION] Per-frame steps

void InputHandler::Awake() {
    _gameController = GetComponent<GameController>();
}

void InputHandler::Start() {
    _inactivityTimeout = RemoteConfigAPI::InactivityTimeout();
    _autoSlot = RemoteConfigAPI::IsAutoSlotPlacementActive();
}

GameState InputHandler::CurrentState() const {
    return _gameController ? _gameController->GetGameState() : GameState::Loading;
}

engine::Vector3 InputHandler::TouchPositionXZ() const {
    const engine::Vector2 pointer = engine::Input::PointerPosition();
    const float depth = -cam->GetTransform().Position().z;
    const engine::Vector3 p = cam->ScreenToWorldPoint({pointer.x, pointer.y, depth});
    return {p.x, 0, p.y};
}

engine::Vector3 InputHandler::PointerOnDragPlane() const {
    engine::Vector3 p = _prevTouchPosXZ;
    _dragPlane.PointUnder(*cam, engine::Input::PointerPosition(), p);
    return {p.x, 0, p.z};
}

// A piece follows the finger where it points on the plane the piece is lifted to, so it moves exactly as
// far as the finger on screen (the finger's motion on the camera's view plane at the camera's distance
// from the world's origin, scaled down, lagged it by half the way).
void InputHandler::StartMoneyDrag(float height, engine::Vector3 offset) {
    _dragPlane.height = height;
    _prevTouchPosXZ = PointerOnDragPlane();
    _prevPointer = engine::Input::PointerPosition();
    _grabOffset = {offset.x, 0, offset.z};
}

bool InputHandler::Cast(engine::LayerMask mask, engine::RaycastHit& hit) const {
    return Cast(mask, hit, engine::Input::PointerPosition());
}

bool InputHandler::Cast(engine::LayerMask mask, engine::RaycastHit& hit, engine::Vector2 screen) const {
    if (mask == 0)
        return false;
    return engine::Physics::Raycast(cam->ScreenPointToRay(screen), RayDistance, mask, hit);
}

bool InputHandler::CastSlots(engine::RaycastHit& hit, engine::Vector2 screen) const {
    return Cast(coinSlot, hit, screen) || Cast(banknoteSlot, hit, screen);
}

void InputHandler::Update() {
    if (!cam)
        return;
    const GameState state = CurrentState();
    if (state == GameState::FruitMechanic) {
        // Nothing else happens in this state, and the idle timers stand still.
        FruitMechanicStep();
        return;
    }
    _holdingFruitGate = false;

    hadAction = false;
    const bool pressed = engine::Input::PointerPressed();
    // A touch that began on the interface is the interface's from its press to its release.
    const bool touchTakenByUi = engine::UiInput::PointerConsumed();

    if (engine::Input::PointerHeld()) {
        hadAction = true;
        if (actionCooldownTimer > 0) {
            actionCooldownTimer = 0;
            onPlayerTakeActionAfterAWhile();
        }
        if (!touchTakenByUi && _hasActiveMoney)
            DragMoney(state);
        if (!touchTakenByUi && _hasActiveFruit)
            DragFruit();
        if (!touchTakenByUi && state == GameState::ScanBarcode && _isScannerGunGrabbed)
            DragScanner();
    }

    if (pressed) {
        hadAction = true;
        if (!touchTakenByUi)
            MoneyPress(state);
        if (!touchTakenByUi && state == GameState::MoveFruit)
            PressFruit();
    }

    if (engine::Input::PointerReleased()) {
        // The way the finger went since the last frame counts too: a drop is decided where the finger came
        // up, not where it was a (possibly long) frame before.
        if (!touchTakenByUi && _hasActiveMoney)
            DragMoney(state);
        if (!touchTakenByUi)
            Release(state);
        ForgetDrag();
        // Whatever the state became meanwhile, a let-go gun goes back to its stand.
        if (_isScannerGunGrabbed)
            ReleaseScanner();
    }

    UpdateIdleTimers();
}

void InputHandler::UpdateIdleTimers() {
    if (hadAction) {
        actionTimer = 0;
        return;
    }
    const float dt = engine::Time::DeltaTime();
    actionTimer += dt;
    actionCooldownTimer -= dt;
    if (actionCooldownTimer <= 0 && actionTimer >= _inactivityTimeout) {
        actionTimer = 0;
        actionCooldownTimer = IdleCooldown;
        onPlayerDidNothingForSomeTime();
    }
}

void InputHandler::MoneyPress(GameState state) {
    engine::RaycastHit hit;
    // Handed-over change lies on its own layer; it counts as something under the finger too, so a tap on it
    // works wherever the counter's own colliders are.
    const engine::LayerMask pressLayers =
        coinSlot | banknoteSlot | defaultLayer | (state == GameState::RefundChange ? paybackChange : 0);
    if (!Cast(pressLayers, hit))
        return;

    if (state == GameState::InsertMoney) {
        // A key of the card terminal takes the tap.
        if (PosMachineButton* key = hit.GetSceneObject().GetComponentInParent<PosMachineButton>()) {
            key->Press();
            return;
        }
        if (_hasActiveMoney)
            return;
        Money* money = TaggedComponent<Money>(hit, MoneyTag);
        if (!money)
            return;
        _hasActiveMoney = true;
        _possibleRegisterTarget.Reset();
        _movingMoney = money;
        // Lifted, the piece comes to the finger.
        StartMoneyDrag(Money::InsertMoneyLiftHeight, {});
        money->SelectedToMove(GameState::InsertMoney);
        return;
    }

    if (state == GameState::RefundChange) {
        if (_hasActiveMoney)
            return;
        if (!(Cast(paybackChange, hit) || Cast(coinSlot, hit) || Cast(banknoteSlot, hit)))
            return;
        if (CashRegisterSlot* slot = TaggedComponent<CashRegisterSlot>(hit, SlotTag)) {
            _possibleRegisterTarget.Reset();
            _lastSelectedSlotOnRefund = slot;
            if (slot->HasMoney()) {
                _hasActiveMoney = true;
                slot->ClickOnSlot();
                Money& money = slot->SpawnMoney();
                _movingMoney = money;
                money.SelectedToMoveOnRefund(slot->GetTransform().Position());
            } else {
                slot->ClickOnSlot();
            }
            // Lifted out of its compartment, the piece comes to the finger.
            StartMoneyDrag(Money::LiftHeight, {0, 0, Money::RefundLiftDepthOffset});
            return;
        }
        if (Money* money = TaggedComponent<Money>(hit, MoneyTag))
            TakeBack(*money);
        return;
    }

    if (state == GameState::ScanBarcode)
        PressScanner(hit);
}

// A piece of change lying at the customer goes back into its compartment; the customer expects it again.
void InputHandler::TakeBack(Money& money) {
    // Off the change layer and not pickable at once, so a second quick tap cannot take it back twice.
    money.EnableCollider(false);
    money.GetSceneObject().SetLayer(0);
    money.MoveBy(TakeBackJump);
    money.PlaceBackAndRemoveSelf();
    if (possibleCustomerTarget)
        possibleCustomerTarget->IncrementChangeToBePaid(money.value);
    if (cashRegister)
        if (CashRegisterSlot* slot = cashRegister->GetSlot(money))
            slot->InsertMoney(money, InsertMoneyReason::take_back_change);
    Tracker::TrackTakeBackMoneyFromCustomerArea();
}

void InputHandler::DragMoney(GameState state) {
    Money* money = _movingMoney.Get();
    if (!money)
        return;
    const engine::Vector3 p = PointerOnDragPlane();
    _dragForward += p.z - _prevTouchPosXZ.z;
    _prevTouchPosXZ = p;
    // To where the finger points: a lift still running when the finger moved is caught up with at once.
    const engine::Vector3 at = money->GetTransform().Position();
    money->MoveBy({p.x + _grabOffset.x - at.x, 0, p.z + _grabOffset.z - at.z});

    if (state != GameState::InsertMoney && state != GameState::RefundChange)
        return;
    // Everything the finger passed over since the last frame is looked at in order, so the target is the
    // same at any frame rate.
    const engine::Vector2 pointer = engine::Input::PointerPosition();
    const float spacing = TargetSweepSpacing * static_cast<float>(engine::Screen::Width());
    FingerPath::Walk(_prevPointer, pointer, spacing,
                     [&](engine::Vector2 screen) { LookForTarget(state, screen); });
    _prevPointer = pointer;
    if (state == GameState::RefundChange) {
        UpdateExchangePreview();
    } else if (exchangeIcon) {
        exchangeIcon->Hide();
    }
}

// A compartment under the finger becomes the target; anything else on those layers (the counter between
// the drawer and the customer) clears it; over nothing it stays as it was.
void InputHandler::LookForTarget(GameState state, engine::Vector2 screen) {
    engine::RaycastHit hit;
    if (!CastSlots(hit, screen))
        return;
    CashRegisterSlot* slot = TaggedComponent<CashRegisterSlot>(hit, SlotTag);
    if (state == GameState::RefundChange && slot != _possibleRegisterTarget.Get() && _possibleRegisterTarget)
        _possibleRegisterTarget->HighlightExchange(false);
    _possibleRegisterTarget = slot;
}

// Shows the icon and the highlight exactly while dropping here would exchange the piece.
void InputHandler::UpdateExchangePreview() {
    Money* money = _movingMoney.Get();
    CashRegisterSlot* target = _possibleRegisterTarget.Get();
    if (!money || !target) {
        HideExchangePreview();
        return;
    }
    const engine::Decimal from = money->value;
    const engine::Decimal to = target->GetValue();
    if (TutorialForbidsExchange(from, to) || !HasEnoughSmallChange(from, to) || from == to) {
        // Dropping here would not exchange, so nothing may say it would.
        HideExchangePreview();
        return;
    }
    if (exchangeIcon) {
        const float towardCamera =
            Denominations::IsBanknote(from) ? ExchangeIconTowardCameraBanknote : ExchangeIconTowardCameraCoin;
        exchangeIcon->GetTransform().SetPosition(money->GetTransform().Position() +
                                                 engine::Vector3{0, ExchangeIconLift, -towardCamera});
        exchangeIcon->Show();
    }
    target->HighlightExchange(true);
}

void InputHandler::HideExchangePreview() {
    if (exchangeIcon)
        exchangeIcon->Hide();
    if (_possibleRegisterTarget)
        _possibleRegisterTarget->HighlightExchange(false);
}

void InputHandler::Release(GameState state) {
    switch (state) {
    case GameState::InsertMoney:
        ReleaseInsertMoney();
        break;
    case GameState::RefundChange:
        ReleaseRefundChange();
        break;
    case GameState::ProductAlarmRemoval:
        ReleaseProductAlarm();
        break;
    case GameState::ScanBarcode:
        ReleaseScanner();
        break;
    case GameState::MoveFruit:
        ReleaseFruit();
        break;
    default:
        break;
    }
}

void InputHandler::ReleaseInsertMoney() {
    if (!_hasActiveMoney)
        return;
    Money* money = _movingMoney.Get();
    CashRegisterSlot* target = _possibleRegisterTarget.Get();
    // The drag is over whatever the drop does (the drop may switch the input off).
    ForgetDrag();
    if (!money)
        return;
    if (!target) {
        if (!_autoSlot) {
            money->PlaceBack();
            return;
        }
        target = cashRegister ? cashRegister->GetSlot(*money) : nullptr;
        if (!target)
            return;
    }
    if (!target->InsertMoney(*money, InsertMoneyReason::take_from_customer)) {
        money->PlaceBack();
        PlayFailureHaptic();
    }
}

void InputHandler::ReleaseRefundChange() {
    if (exchangeIcon)
        exchangeIcon->Hide();
    if (!_hasActiveMoney)
        return;
    Money* money = _movingMoney.Get();
    CashRegisterSlot* target = _possibleRegisterTarget.Get();
    CashRegisterSlot* source = _lastSelectedSlotOnRefund.Get();
    // How far the finger moved the piece toward the customer. Not its distance from where it lay: lifting
    // it out of its compartment already nudges it that way, and a piece only lifted must go back.
    const float forward = _dragForward;
    if (target)
        target->HighlightExchange(false);
    // Handing over the last piece ends the level inside RefundMoney, which switches the input off.
    ForgetDrag();
    if (!money)
        return;
    if (!target || target == source) {
        if (forward < MinimumForwardMove) {
            money->PlaceBackAndRemoveSelf();
            PlayFailureHaptic();
            return;
        }
        if (possibleCustomerTarget && possibleCustomerTarget->RefundMoney(*money)) {
            money->GetSceneObject().SetLayer(ChangeLayer);
            if (source)
                source->MoneyReleasedForRefund(CountRedraw::Now);
            money->EnableCollider(true);
        } else {
            money->PlaceBackAndRemoveSelf();
            PlayFailureHaptic();
        }
        return;
    }

    const engine::Decimal from = money->value;
    const engine::Decimal to = target->GetValue();
    if (TutorialForbidsExchange(from, to) || !HasEnoughSmallChange(from, to)) {
        money->PlaceBackAndRemoveSelf();
        PlayFailureHaptic();
        return;
    }
    target->TriggerExchange(*money);
    money->GoThereAndRemoveSelf(target->GetTransform().Position());
    if (source)
        source->MoneyReleasedForRefund(from > to ? CountRedraw::Now : CountRedraw::Later);
}

void InputHandler::ReleaseProductAlarm() {
    engine::RaycastHit hit;
    if (!Cast(productAlarm, hit))
        return;
    engine::Log::Info("HIT PRODUCT ALARM!");
    productAlarmTapped();
}

// [SECTION] Produce on the scale

void InputHandler::PressFruit() {
    engine::RaycastHit hit;
    if (_hasActiveFruit || !Cast(fruitLayer, hit))
        return;
    Fruit* fruit = TaggedComponent<Fruit>(hit, FruitTag);
    if (!fruit)
        return;
    _hasActiveFruit = true;
    _movingFruit = fruit;
    _prevTouchPosXZ = TouchPositionXZ();
    fruit->SelectedToMove();
}

void InputHandler::DragFruit() {
    Fruit* fruit = _movingFruit.Get();
    if (!fruit)
        return;
    const engine::Vector3 p = TouchPositionXZ();
    fruit->MoveBy({(p.x - _prevTouchPosXZ.x) * FruitScaleX, 0, p.z - _prevTouchPosXZ.z});
    _prevTouchPosXZ = p;
}

// A piece from the scale goes back to the basket; any other lands on the scale, wherever it is let go.
void InputHandler::ReleaseFruit() {
    Fruit* fruit = _movingFruit.Get();
    _movingFruit.Reset();
    _hasActiveFruit = false;
    if (!fruit)
        return;
    ScaleMachine* scale = scaleMachine.Get();
    if (fruit->IsPlacedOnScale) {
        fruit->PlaceBack();
        if (scale)
            scale->DecreaseAmount(*fruit);
        PlayFailureHaptic();
        return;
    }
    if (!scale) {
        fruit->PlaceBack();
        return;
    }
    fruit->MoveTo(scale->GetClosestSlot(*fruit));
    scale->IncreaseAmount(*fruit);
    HapticFeedback::Play(HapticStrength::Light);
}

// [SECTION] The scanner

void InputHandler::PressScanner(const engine::RaycastHit& hit) {
    if (_isScannerGunGrabbed)
        return;
    ScannerGun* gun = TaggedComponent<ScannerGun>(hit, ScannerTag);
    if (!gun)
        return;
    _isScannerGunGrabbed = true;
    _scannerGun = gun;
    gun->StartMoving();
    _prevTouchPosXZ = TouchPositionXZ();
}

void InputHandler::DragScanner() {
    ScannerGun* gun = _scannerGun.Get();
    if (!gun)
        return;
    const engine::Vector3 p = TouchPositionXZ();
    const engine::Vector3 d{p.x - _prevTouchPosXZ.x, 0, p.z - _prevTouchPosXZ.z};
    gun->MoveBy({d.x * ScannerScaleX, d.z * ScannerScaleUp, d.z * ScannerScaleAway});
    _prevTouchPosXZ = p;
}

void InputHandler::ReleaseScanner() {
    ScannerGun* gun = _scannerGun.Get();
    _isScannerGunGrabbed = false;
    _scannerGun.Reset();
    if (gun)
        gun->PlaceBack();
}

void InputHandler::ForgetDrag() {
    _dragForward = 0;
    _possibleRegisterTarget.Reset();
    _lastSelectedSlotOnRefund.Reset();
    _movingMoney.Reset();
    _hasActiveMoney = false;
}

// Switched off in the middle of a drag (an animation or a panel took over): the piece goes back where it
// came from, so it is neither left hanging in the air nor blocking the next pick-up.
void InputHandler::OnDisable() {
    if (exchangeIcon)
        exchangeIcon->Hide();
    if (_possibleRegisterTarget)
        _possibleRegisterTarget->HighlightExchange(false);
    if (Money* money = _movingMoney.Get()) {
        if (_lastSelectedSlotOnRefund)
            money->PlaceBackAndRemoveSelf();
        else
            money->PlaceBack();
    }
    ForgetDrag();
    ReleaseScanner();
    // A piece in the air goes back where it was picked up, on the scale or in the basket.
    if (Fruit* fruit = _movingFruit.Get()) {
        ScaleMachine* scale = scaleMachine.Get();
        if (fruit->IsPlacedOnScale && scale)
            fruit->MoveTo(scale->PlacePosition(fruit->scalePlace));
        else
            fruit->PlaceBack();
    }
    _movingFruit.Reset();
    _hasActiveFruit = false;
}
