// The hand's animations.
#include "game/money/TutorialCanvas.h"

#include "game/money/CashRegister.h"
#include "game/money/CashRegisterSlot.h"
#include "game/money/Denominations.h"
#include "game/services/Localiser.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"

namespace tween = engine::tween;
using engine::Vector2;
using engine::Vector3;

namespace {
// How far right of a button the pressing hand sits, in screen units of the reference canvas.
constexpr float kPressButtonOffset = 55.0f;
} // namespace

// Drives a single on-screen hand that either pulses in place or moves between two screen points. A
// hint typically calls ActivateHand, which ends the previous animation, then turns its world
// positions into screen points for Pulse, Travel or Loop. Those three use Hand without checking
// it, so their callers return early when it is not set. Their animations repeat without end until
// StopTween kills them. Money hints read their points from markers that are first moved over the
// drawer's compartments.
void TutorialCanvas::Awake() {
    _camera = MainCamera;
    if (tapText)
        tapText->text = Localiser::Get(LocalisationKey::TAP);
    if (tapAndHoldText)
        tapAndHoldText->text = Localiser::Get(LocalisationKey::TAP_AND_HOLD);
    if (Hand)
        Hand->GetSceneObject().SetActive(false);
}

// [SECTION] The hand

void TutorialCanvas::StopTween() {
    // Pulse and Travel store their animation in _tween, Loop in _sequence. Which one ran last is
    // not recorded, so both are killed, along with whatever tweens belong to the hand's object.
    _tween.Kill();
    _sequence.Kill();
    if (Hand)
        tween::Kill(Hand->GetSceneObject());
}

void TutorialCanvas::ActivateHand() {
    StopTween();
    if (!Hand)
        return;
    Hand->GetSceneObject().SetActive(true);
    // A pulse killed midway leaves the hand somewhere between scale 1 and 1.5; without this reset
    // the next hint would start at that size.
    Hand->GetTransform().SetLocalScale({1, 1, 1});
}

// Only switches the object off. The endless animation stays alive unless StopTween is called too,
// which is why Hide does both.
void TutorialCanvas::DeactivateHand() {
    if (Hand)
        Hand->GetSceneObject().SetActive(false);
}

void TutorialCanvas::Hide() {
    StopTween();
    DeactivateHand();
}

// Asks for the whole hierarchy, so a hand that is switched on under an inactive parent counts as
// not shown.
bool TutorialCanvas::IsHandShown() const {
    return Hand && Hand->GetSceneObject().ActiveInHierarchy();
}

Vector2 TutorialCanvas::HandScreenPosition() const {
    return Hand ? Hand->ScreenPosition() : Vector2{};
}

Vector2 TutorialCanvas::ScreenOf(Vector3 world) const {
    // Without a camera the result is (0, 0). With one, the depth of the projected point is
    // dropped.
    if (!_camera)
        return {};
    const Vector3 p = _camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

Vector2 TutorialCanvas::ScannerScreenPoint() const {
    if (scannerRest)
        return ScreenOf(scannerRest->GetTransform().Position());
    return BottomBanknote ? BottomBanknote->ScreenPosition() : Vector2{};
}

void TutorialCanvas::PlaceHand(Vector2 screen) {
    if (Hand)
        Hand->SetScreenPosition(screen);
}

void TutorialCanvas::Pulse() {
    engine::Transform& hand = Hand->GetTransform();
    // Yoyo plays the tween forwards and then backwards: from 1 to 1.5 in one second and back in
    // the next. It relies on ActivateHand having set the scale to 1.
    _tween = tween::Scale(hand, PulseScale, PulseDuration)
                 .SetEase(engine::Ease::InOutSine)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

void TutorialCanvas::Travel(Vector2 from, Vector2 to, float duration) {
    // The hand must be at the start before the tween is created, because the tween runs from the
    // hand's position and Restart jumps back there each round. The end point keeps the hand's own
    // z, so its depth does not change.
    PlaceHand(from);
    const Vector3 end{to.x, to.y, Hand->GetTransform().Position().z};
    _tween = tween::Move(Hand->GetTransform(), end, duration).SetLoops(-1, engine::LoopType::Restart);
}

// [SECTION] Hints

void TutorialCanvas::ShowProductAlarmTutorial(Vector3 worldPosition) {
    ActivateHand();
    if (!Hand)
        return;
    PlaceHand(ScreenOf(worldPosition));
    Pulse();
}

void TutorialCanvas::ShowBarcodeToProduct(Vector3 worldPosition) {
    ActivateHand();
    if (!Hand)
        return;
    Travel(ScannerScreenPoint(), ScreenOf(worldPosition), BarcodeHintDuration);
}

void TutorialCanvas::ShowProductToBarcode(Vector3 worldPosition) {
    ActivateHand();
    if (!Hand)
        return;
    Travel(ScreenOf(worldPosition), ScannerScreenPoint(), BarcodeHintDuration);
}

void TutorialCanvas::ShowBasketToScale(Vector3 from, Vector3 to) {
    ActivateHand();
    if (!Hand)
        return;
    Travel(ScreenOf(from), ScreenOf(to), BasketToScaleDuration);
}

void TutorialCanvas::ShowPressButton(Vector3 worldPosition) {
    ActivateHand();
    if (!Hand)
        return;
    // The offset is in reference canvas units, so it is multiplied by the canvas scale: at a
    // factor of 2 the hand sits 110 pixels to the right.
    PlaceHand(ScreenOf(worldPosition) + Vector2{kPressButtonOffset * engine::Canvas::ScaleFactor(), 0});
    Pulse();
}

void TutorialCanvas::ShowFruitMechanicTutorial() {
    ActivateHand();
    if (!Hand)
        return;
    Hand->SetAnchoredPosition(FruitMechanicHandPosition);
    // Same size and timing as Pulse, but InExpo makes the growth slow at first and fast at the
    // end.
    _tween = tween::Scale(Hand->GetTransform(), PulseScale, PulseDuration)
                 .SetEase(engine::Ease::InExpo)
                 .SetLoops(-1, engine::LoopType::Yoyo);
    ShowTapAndHold();
}

void TutorialCanvas::HideFruitMechanicTutorial() {
    Hide();
    HideTapAndHold();
}

void TutorialCanvas::ShowTapAndHold() {
    if (tapAndHoldText)
        tapAndHoldText->GetSceneObject().SetActive(true);
}

void TutorialCanvas::HideTapAndHold() {
    if (tapAndHoldText)
        tapAndHoldText->GetSceneObject().SetActive(false);
}

void TutorialCanvas::ShowTap() {
    if (tapText)
        tapText->GetSceneObject().SetActive(true);
}

void TutorialCanvas::HideTap() {
    if (tapText)
        tapText->GetSceneObject().SetActive(false);
}

// Marker i is placed over the compartment of denomination i, so RegisterSlots has to keep the
// order of Denominations. An entry lacking its marker or compartment is skipped, and without a
// register the markers stay where they are.
void TutorialCanvas::PlaceRegisterSlots() {
    if (!cashRegister)
        return;
    for (std::size_t i = 0; i < RegisterSlots.size(); ++i) {
        engine::UiRect* marker = RegisterSlots[i].Get();
        CashRegisterSlot* slot = cashRegister->GetSlot(Denominations::At(static_cast<int>(i)));
        if (marker && slot)
            marker->SetScreenPosition(ScreenOf(slot->GetTransform().Position()));
    }
}

// Moves the markers before each lookup, so the answer matches the current camera view. A negative
// index, one beyond the list or an unset marker leads to the fallback marker, and to (0, 0) if
// that is not set either.
Vector2 TutorialCanvas::GetPositionForCashSlot(const engine::Decimal& value) {
    PlaceRegisterSlots();
    const int index = Denominations::IndexOf(value);
    if (index >= 0 && static_cast<std::size_t>(index) < RegisterSlots.size() &&
        RegisterSlots[static_cast<std::size_t>(index)])
        return RegisterSlots[static_cast<std::size_t>(index)]->ScreenPosition();
    return BottomBanknote ? BottomBanknote->ScreenPosition() : Vector2{};
}

void TutorialCanvas::Loop(Vector2 from, Vector2 to, float lead, float duration, float hold) {
    PlaceHand(from);
    engine::Transform& hand = Hand->GetTransform();
    const Vector3 endAt{to.x, to.y, hand.Position().z};
    // The lead and the hold are part of the repeated sequence, so they recur each round. With a
    // lead of 0.2 and 1 for both move and hold, a round takes 2.2 seconds before the hand jumps
    // back.
    _sequence = tween::CreateSequence(Hand->GetSceneObject());
    if (lead > 0)
        _sequence.AppendInterval(lead);
    _sequence.Append(tween::Move(hand, endAt, duration))
        .AppendInterval(hold)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetEase(engine::Ease::InSine);
}

void TutorialCanvas::ShowMoneyExchange(const engine::Decimal& from, const engine::Decimal& to) {
    ActivateHand();
    if (!Hand)
        return;
    Loop(GetPositionForCashSlot(from), GetPositionForCashSlot(to), 0, ExchangeHintDuration,
         ExchangeHintDuration);
}

void TutorialCanvas::ShowMoneyExchange(const engine::Decimal& exchangeValue,
                                       const engine::Decimal& lackingValue,
                                       std::function<void()> onStep1Finished) {
    // The hand waits for page 2; whatever it showed before (the give-change hint) stops.
    Hide();
    ::MoneyExchangeTutorialView* view = MoneyExchangeTutorialView.Get();
    // Checked after Hide, so the earlier hint ends even when there is no panel. In that case
    // onStep1Finished is not called.
    if (!view)
        return;
    // The count masks sit over the banknote compartments (1, 5, 10, 20, 50), as the markers do.
    for (std::size_t i = 0; i < view->MoneyCountMasks.size(); ++i)
        if (engine::UiRect* mask = view->MoneyCountMasks[i].Get())
            mask->SetScreenPosition(GetPositionForCashSlot(
                Denominations::At(Denominations::IndexOf(engine::Decimal(1)) + static_cast<int>(i))));
    // The panel receives the hand together with both compartment points, worked out now; it does
    // not follow the compartments if the camera moves later.
    view->ShowTutorial(Hand, exchangeValue, lackingValue, GetPositionForCashSlot(exchangeValue),
                       GetPositionForCashSlot(lackingValue), std::move(onStep1Finished));
}

void TutorialCanvas::HideMoneyExchangeTutorial() {
    StopTween();
    DeactivateHand();
    if (MoneyExchangeTutorialView)
        MoneyExchangeTutorialView->Hide();
}

// Walks from the highest index down and returns the first value that fits, which is the largest
// only because the denominations ascend. An amount of 7.30 gives 5, and an exact 5 also gives 5.
engine::Decimal TutorialCanvas::CalculateLargestChangeFor(const engine::Decimal& amount) {
    for (int i = Denominations::Count - 1; i >= 0; --i)
        if (Denominations::At(i) <= amount)
            return Denominations::At(i);
    return engine::Decimal::Zero();
}

void TutorialCanvas::ShowMoneyToRegister(const engine::Decimal& value, Vector3 worldPosition) {
    ActivateHand();
    if (!Hand)
        return;
    // Just right of the piece, so the finger does not cover it.
    Loop(ScreenOf(worldPosition + Vector3{0.01f, 0, 0}), GetPositionForCashSlot(value), MoneyHintLead,
         MoneyHintDuration, MoneyHintDuration);
}

void TutorialCanvas::ShowGiveMoneyBack(const engine::Decimal& remainingChange) {
    StopTween();
    const engine::Decimal piece = CalculateLargestChangeFor(remainingChange);
    // Leaves before ActivateHand, so with nothing to pay the hand stays shown or hidden as it was,
    // though its animation has already been stopped above.
    if (piece == engine::Decimal::Zero())
        return;
    ActivateHand();
    if (!Hand)
        return;
    // The area is moved over its 3D target before its position is read below. Without a target it
    // is used where it stands.
    if (customerAreaTarget && CustomerArea)
        CustomerArea->SetScreenPosition(ScreenOf(customerAreaTarget->GetTransform().Position()));
    const Vector2 customer = CustomerArea ? CustomerArea->ScreenPosition() : Vector2{};
    Loop(GetPositionForCashSlot(piece), customer, 0, MoneyHintDuration, MoneyHintDuration);
}

bool TutorialCanvas::IsTapShown() const {
    return tapText && tapText->GetSceneObject().ActiveInHierarchy();
}
