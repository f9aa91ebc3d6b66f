// The patch of counter in front of the customer: the customer's cash and card are laid out on it, and the
// change the player hands back lands on it. It refuses any piece worth more than the change still owed,
// lays accepted pieces in neat rows (coins on seats by value, banknotes fanned out) and reports each one.
#pragma once

#include "game/money/Money.h"
#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/TextMesh.h"

#include <array>
#include <vector>

class CustomerPaymentArea : public engine::Component {
public:
    static constexpr int MaxCoinSeats = 5;
    // Coins of one value fan out three to a row along z on their seat, each a coin's thickness higher than
    // the last (so none lies in another's plane); each further three start the fan again on top.
    static constexpr int CoinsPerRow = 3;
    static constexpr float CoinRowSpacing = 0.012f;
    static constexpr float CoinLayerHeight = 0.004f;
    // Banknotes fan out along z in groups of ten, each a little higher than the last.
    static constexpr int BanknotesPerFan = 10;
    static constexpr float BanknoteFanSpacing = 0.015f;
    static constexpr float BanknoteHeight = 0.001f;
    static constexpr float CrossmarkFadeInDuration = 0.01f;
    static constexpr float CrossmarkHoldDuration = 0.5f;
    static constexpr float CrossmarkFadeOutDuration = 1.0f;

    // A coin seat: the coin value it holds (0 while free) and how many coins lie on it.
    struct CoinSeat {
        int insertedCount = 0;
        engine::Decimal value;
    };

    engine::Event<Money&> onReceivedChange;
    // The area was tapped (tap-to-pay).
    engine::Event<> onClick;

    // Scene-wired: where each coin seat's row starts (up to five), where banknotes and the card are laid,
    // the mark shown on a refused piece and the box that takes taps.
    std::vector<engine::Ref<engine::SceneObject>> coinPositions;
    engine::Ref<engine::SceneObject> cashPosition;
    engine::Ref<engine::TextMesh> crossmark;
    engine::Ref<engine::BoxCollider> tapArea;

    // The pieces of change accepted, in order; only grows during a level.
    std::vector<engine::Ref<Money>> receivedMoney;

    void SetChangeToBePaid(const engine::Decimal& amount) { _changeToBePaid = amount; }
    void IncrementChangeToBePaid(const engine::Decimal& amount) { _changeToBePaid += amount; }
    const engine::Decimal& ChangeToBePaid() const { return _changeToBePaid; }

    // Offers a piece of change: refused (mark, analytics, mistake noted, the piece left where it is) when it
    // is worth more than the change still owed; otherwise laid on the area, reported and booked.
    bool RefundMoney(Money& money);
    // The place of the next banknote or card; every call takes the next place.
    engine::Vector3 GetNextCashPosition();
    // The place of the next coin of `value`; every call takes the next place on that value's seat. With
    // every seat taken by other values, the area's own position.
    engine::Vector3 GetNextCoinPosition(const engine::Decimal& value);
    // Frees every seat and restarts the banknote fan: the change is laid from the start positions again.
    void ResetPositionData();
    void ShowCrossmark();
    // Hides every accepted piece (a thief ran off with the money).
    void RemoveReceivedMoney();

    bool HadMistake() const { return _hadMistake; }
    void SetHadMistake(bool hadMistake) { _hadMistake = hadMistake; }

    const std::array<CoinSeat, MaxCoinSeats>& CoinSeats() const { return _coinSeats; }
    int InsertedCashCount() const { return _insertedCashCount; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::array<CoinSeat, MaxCoinSeats> _coinSeats{};
    engine::Decimal _changeToBePaid;
    int _insertedCashCount = 0;
    bool _hadMistake = false;
    engine::Sequence _crossmarkSequence;
};
