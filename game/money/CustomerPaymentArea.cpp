// Change booking and laying out of the customer's payment area.
#include "game/money/CustomerPaymentArea.h"

#include "game/money/Denominations.h"
#include "game/services/Tracker.h"
#include "platform/engine/Tween.h"
#include "platform/render/Camera.h"
#include "platform/render/Input.h"
#include "platform/render/Physics.h"
#include "platform/render/RenderTweens.h"

#include <algorithm>

using engine::Decimal;
using engine::Vector3;

// Takes the change the player hands back, piece by piece, and turns taps on the counter patch into
// onClick. RefundMoney compares a piece with the change still owed, then either shows the mark or
// lays the piece down, reports it and books it. The position getters hand out places from running
// counters, so calling one uses up a place until ResetPositionData restarts them. The amount owed
// has to be set before pieces are offered, because it decides what is refused.
void CustomerPaymentArea::Awake() {
    if (crossmark)
        crossmark->GetSceneObject().SetActive(false);
}

void CustomerPaymentArea::Update() {
    if (!tapArea || !tapArea->IsActiveAndEnabled() || !engine::Input::PointerPressed())
        return;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return;
    engine::RaycastHit hit;
    if (engine::Physics::IntersectCollider(camera->ScreenPointToRay(engine::Input::PointerPosition()),
                                           *tapArea, 100.0f, hit))
        onClick.Invoke();
}

bool CustomerPaymentArea::RefundMoney(Money& money) {
    const Decimal value = money.value;
    // A piece equal to the rest is accepted. With 0.75 owed, 1 is refused while 0.5 passes and
    // leaves 0.25.
    if (_changeToBePaid < value) {
        ShowCrossmark();
        Tracker::TrackPaybackIncorrectMoney();
        _hadMistake = true;
        return false;
    }
    money.MoveTo(Denominations::IsCoin(value) ? GetNextCoinPosition(value) : GetNextCashPosition());
    // The handlers may finish the sale; the booking below still runs, as the piece was accepted.
    onReceivedChange.Invoke(money);
    // Handlers have already run by now, so ChangeToBePaid() read inside them still includes this
    // piece, and receivedMoney does not yet hold it.
    _changeToBePaid -= value;
    receivedMoney.emplace_back(money);
    return true;
}

Vector3 CustomerPaymentArea::GetNextCashPosition() {
    const int c = _insertedCashCount++;
    const Vector3 origin = cashPosition ? cashPosition->GetTransform().Position() : GetTransform().Position();
    // Height grows with every piece while z restarts after ten: piece 12 (counting from 0) lies
    // 0.012 up and 0.03 along z.
    return origin + Vector3{0, c * BanknoteHeight, (c % BanknotesPerFan) * BanknoteFanSpacing};
}

Vector3 CustomerPaymentArea::GetNextCoinPosition(const Decimal& value) {
    const int seatCount = std::min<int>(MaxCoinSeats, static_cast<int>(coinPositions.size()));
    int seat = -1;
    // Look for the seat already holding this value before claiming a free one; otherwise one value
    // could spread over several seats.
    for (int i = 0; i < seatCount && seat < 0; ++i)
        if (_coinSeats[i].value == value)
            seat = i;
    for (int i = 0; i < seatCount && seat < 0; ++i)
        if (_coinSeats[i].value.IsZero()) {
            _coinSeats[i].value = value;
            seat = i;
        }
    if (seat < 0 || !coinPositions[seat])
        return GetTransform().Position();
    const int k = _coinSeats[seat].insertedCount++;
    // The fifth coin on a seat has k = 4: 0.016 up and, as 4 % 3 = 1, 0.012 along z.
    return coinPositions[seat]->GetTransform().Position() +
           Vector3{0, k * CoinLayerHeight, (k % CoinsPerRow) * CoinRowSpacing};
}

void CustomerPaymentArea::ResetPositionData() {
    _insertedCashCount = 0;
    _coinSeats.fill(CoinSeat{});
}

void CustomerPaymentArea::ShowCrossmark() {
    if (!crossmark)
        return;
    engine::TextMesh& mark = *crossmark;
    // An older sequence left running would fade and hide the mark in the middle of the new
    // showing.
    _crossmarkSequence.Kill();
    mark.GetSceneObject().SetActive(true);
    mark.color = mark.color.WithAlpha(0);
    _crossmarkSequence = engine::tween::CreateSequence(mark);
    _crossmarkSequence.Append(engine::tween::Fade(mark, 1, CrossmarkFadeInDuration))
        .AppendInterval(CrossmarkHoldDuration)
        .Append(engine::tween::Fade(mark, 0, CrossmarkFadeOutDuration))
        .AppendCallback([&mark] { mark.GetSceneObject().SetActive(false); });
}

// Only hides the pieces: the list, the seats and the change owed stay as they were.
void CustomerPaymentArea::RemoveReceivedMoney() {
    for (const engine::Ref<Money>& money : receivedMoney)
        if (money)
            money->GetSceneObject().SetActive(false);
}
