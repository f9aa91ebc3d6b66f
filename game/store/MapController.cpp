// The sale on the store floor: product, customers, and the customer's cash and card.
#include "game/store/MapController.h"

#include "game/money/CreditCard.h"
#include "game/money/Denominations.h"
#include "game/store/ProductAlarm.h"
#include "game/store/Shuffle.h"
#include "platform/base/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/Screen.h"

#include <algorithm>

namespace tween = engine::tween;
using engine::Decimal;
using engine::Vector3;

namespace {

// The waits between pieces lifted off the counter: `early` while the waits so far add up to no more than
// `earlyTotal`, `late` after that.
float NextLiftWait(double& waited, float early, float earlyTotal, float late) {
    // `waited` is the caller's running total and is tested before this wait is added. With 0.07,
    // 0.3 and 0.02 the totals 0 to 0.28 give five early waits, and from 0.35 on the waits are
    // 0.02. The small margin absorbs float rounding: five waits of 0.05f add up to slightly more
    // than 0.25, yet the sixth must still count as early.
    const float wait = waited <= earlyTotal + 1e-6 ? early : late;
    waited += wait;
    return wait;
}

// Pieces are laid out and carried without their own wiggle: every move of a piece is a tween on its object.
void Carry(Money& money, Vector3 target) {
    engine::Transform& transform = money.GetTransform();
    // The height is taken from where the piece lies now, so it first rises straight up by 0.15 and
    // only then travels to the target. Both moves together take half a second.
    const float lifted = transform.Position().y + MapController::LiftHeight;
    tween::CreateSequence(money.GetSceneObject())
        .Append(tween::MoveY(transform, lifted, MapController::LiftDuration))
        .Append(tween::Move(transform, target, MapController::CarryDuration));
}

} // namespace

void MapController::Awake() {
    _moneySpawner = GetComponent<MoneySpawner>();
}

MoneySpawner* MapController::Spawner() {
    // Also asked while the scene is still being built, before Awake.
    if (!_moneySpawner)
        _moneySpawner = GetComponent<MoneySpawner>();
    return _moneySpawner.Get();
}

// [SECTION] Product

void MapController::InitializeMap(const LevelConfig& levelConfig) {
    _levelConfig = levelConfig;
    const ProductTemplate& look = levelConfig.product ? *levelConfig.product : scaleProductTemplate;
    // Without a wired spot the product hangs under the map's own object.
    engine::Transform& parent = productSpot ? productSpot->GetTransform() : GetTransform();
    engine::SceneObject& object =
        productFactory ? productFactory(look, parent) : engine::CreateObject(look.name, &parent);
    // The factory may have attached the Product itself; a second one on the same object would
    // split the price from the behaviour that shows it.
    Product* product = object.GetComponent<Product>();
    if (!product)
        product = &object.AddComponent<Product>();
    product->Id = look.Id;
    product->canKidPurchase = look.canKidPurchase;
    product->SetPrice(levelConfig.price());
    product->SetAlarm(levelConfig.hasProductAlarm);
    _product = product;
    object.SetActive(false);
}

void MapController::ShowProduct(bool requiresBarcodeScan) {
    if (!_product)
        return;
    _product->GetSceneObject().SetActive(true);
    _product->ShowPrice(requiresBarcodeScan);
}

void MapController::HideProduct() {
    if (_product)
        _product->GetSceneObject().SetActive(false);
}

Vector3 MapController::GetProductPricePos() const {
    return _product ? _product->GetPricePos() : Vector3{};
}

Vector3 MapController::productAlarmPosition() const {
    engine::SceneObject* alarm = _product ? _product->FindAlarm() : nullptr;
    return alarm ? alarm->GetTransform().Position() : Vector3{};
}

void MapController::RemoveProductAlarm() {
    engine::SceneObject* alarm = _product ? _product->FindAlarm() : nullptr;
    if (!alarm)
        return;
    // The sparkles go before the tag starts to move, so none are left hanging where it was closed.
    for (engine::ParticleBurst* sparkle : alarm->GetComponentsInChildren<engine::ParticleBurst>(true))
        sparkle->Clear();
    // The tag drops open beside the product.
    engine::Transform& tag = alarm->GetTransform();
    tween::MoveLocal(tag, AlarmOpenPosition, AlarmOpenDuration);
    tween::RotateLocal(tag, AlarmOpenRotation, AlarmOpenDuration);
}

// [SECTION] Characters

float MapController::SpawnX(int screenWidth, int screenHeight) {
    // Whole-number division drops the fraction without changing the outcome of the test against 2:
    // 1080 by 1920 gives 1 and spawns at -2, 1125 by 2436 gives 2 and spawns at -1.25. A width of
    // 0 is taken as 1 to avoid dividing by zero.
    return screenHeight / std::max(screenWidth, 1) < 2 ? SpawnXWideScreen : SpawnXTallScreen;
}

Vector3 MapController::SpawnPosition() const {
    return {SpawnX(engine::Screen::Width(), engine::Screen::Height()), 0, 0};
}

Customer* MapController::Spawn(const CustomerTemplate& character) {
    return &character.Create(nullptr, SpawnPosition());
}

const CustomerTemplate* MapController::GetCustomer(CustomerData& data) const {
    const bool kidsAllowed = !_product || _product->canKidPurchase;
    // The caller's entry itself is rewritten, so the change to an adult is visible after the call.
    // A character asked for by id is not affected by the product. Without a product, children are
    // allowed.
    if (!kidsAllowed &&
        (data.customerType == CustomerType::RandomAll || data.customerType == CustomerType::RandomKid))
        data.customerType = CustomerType::RandomAdult;

    if (data.customerType == CustomerType::IdBased) {
        for (const CustomerTemplate& t : customerTemplates)
            if (t.Id == data.id)
                return &t;
    }
    std::vector<const CustomerTemplate*> pool;
    for (const CustomerTemplate& t : customerTemplates)
        if (t.isPoolCustomer)
            pool.push_back(&t);
    std::vector<const CustomerTemplate*> choice;
    // An IdBased entry arrives here only when no template matched its id; it takes the last branch
    // and accepts the whole pool.
    for (const CustomerTemplate* t : pool)
        if (data.customerType == CustomerType::RandomAdult ? !t->isKid
            : data.customerType == CustomerType::RandomKid ? t->isKid
                                                           : true)
            choice.push_back(t);
    // An id no template has, or an empty part of the pool, falls back to the whole pool.
    if (choice.empty())
        choice = pool;
    // With no pool customers at all the first template stands in, so null is returned only when
    // there are no templates.
    if (choice.empty()) {
        if (customerTemplates.empty())
            return nullptr;
        return &customerTemplates.front();
    }
    return choice[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(choice.size())))];
}

Customer* MapController::CreateCustomer(std::vector<CustomerData> levelCustomers) {
    additionalCustomers.clear();
    // An empty list still gives one main customer, chosen from a default entry.
    if (levelCustomers.empty())
        levelCustomers.push_back({});
    // Entry 0 is the main customer and is made last, after the queue. It is returned and not added
    // to additionalCustomers, so the calls that move or cheer the queue leave it to the caller.
    for (std::size_t i = 1; i < levelCustomers.size(); ++i) {
        const CustomerTemplate* character = GetCustomer(levelCustomers[i]);
        // Null means there are no templates, so the remaining entries would fail in the same way.
        if (!character)
            break;
        Customer* queued = Spawn(*character);
        // Only the first in the queue gets its own place at x 0.5; all later ones share x -0.5.
        queued->checkOutPosition = i == 1 ? SecondInQueue : LaterInQueue;
        additionalCustomers.emplace_back(queued);
    }
    const CustomerTemplate* main = GetCustomer(levelCustomers.front());
    if (!main) {
        engine::Log::Error("The store has no customer characters");
        return nullptr;
    }
    return Spawn(*main);
}

Customer* MapController::CreateThief() {
    Customer* thief = Spawn(thiefTemplate);
    thief->SetAsThief();
    return thief;
}

Customer* MapController::MovePoliceIn() {
    Customer* police = Spawn(policeTemplate);
    police->SetAsPolice();
    // The officer is sent on the way at once, while CreateThief leaves the thief's walk to its
    // caller.
    police->MoveToCheckOutPolice(PoliceTarget);
    return police;
}

void MapController::MoveAdditionalCustomersToCheckOut() {
    // The list holds references that can be empty by now, so each is tested before use.
    for (const engine::Ref<Customer>& customer : additionalCustomers)
        if (customer)
            customer->MoveToCheckOut();
}

void MapController::AdditionalCustomersHappy() {
    for (const engine::Ref<Customer>& customer : additionalCustomers)
        if (customer)
            customer->GoHappy();
}

// [SECTION] Cash and card

std::vector<Decimal> MapController::OrderPayment(std::vector<Decimal> pieces, bool isTutorialLevel) {
    if (isTutorialLevel) {
        std::stable_sort(pieces.begin(), pieces.end());
        return pieces;
    }
    Decimal total;
    for (const Decimal& piece : pieces)
        total += piece;
    // Only the whole part seeds the shuffle, so 12.35 and 12.80 both use seed 12. The result also
    // depends on the order in which the pieces are passed in, so that must stay stable for a level
    // to look the same.
    engine::RandomGenerator random(static_cast<std::uint32_t>(Decimal::Truncate(total).ToInt64()));
    Shuffle(pieces, random);
    return pieces;
}

std::vector<Decimal> MapController::ShowPayment(CustomerPaymentArea& area, const LevelConfig& levelConfig,
                                                bool isTutorialLevel) {
    std::vector<Decimal> pieces = OrderPayment(levelConfig.payment(), isTutorialLevel);
    // Spawner() looks the component up if Awake has not done so; after it succeeds, _moneySpawner
    // can be used directly. Without a spawner the error is logged, nothing is laid out, and the
    // caller still gets the list of values.
    if (!Spawner()) {
        engine::Log::Error("The map has no money spawner to lay out the payment");
    } else {
        for (const Decimal& value : pieces) {
            Money& money = _moneySpawner->SpawnMoney(value);
            money.GetTransform().SetPosition(Denominations::IsBanknote(value)
                                                 ? area.GetNextCashPosition()
                                                 : area.GetNextCoinPosition(value));
            // Pieces are kept in the order they were laid, which sets the order of lifting and
            // which of several equal pieces GetMoneyPosition finds.
            _customerPayment.emplace_back(money);
        }
    }
    // The piece laid last lies on top, so the list is turned round: laid as 1, 5, 10, it is
    // returned as 10, 5, 1.
    std::reverse(pieces.begin(), pieces.end());
    return pieces;
}

void MapController::GetAllMoneyFromCustomer() {
    // Both routines run side by side over the same payment, each skipping the other's kind.
    // Exactly one of them makes the pieces pickable: the banknotes' routine if there is any
    // banknote, otherwise the coins'.
    StartRoutine(LiftBanknotes());
    StartRoutine(LiftCoins());
}

engine::Routine MapController::LiftBanknotes() {
    // A copy, because the routine pauses inside the loop and a change to _customerPayment
    // meanwhile would invalidate the iteration. A piece can still disappear during a pause, hence
    // the test on each one as its turn comes.
    const std::vector<engine::Ref<Money>> pieces = _customerPayment;
    double waited = 0;
    int k = 0;
    for (const engine::Ref<Money>& money : pieces) {
        if (!money || !Denominations::IsBanknote(money->value))
            continue;
        // k counts banknotes only, so coins in between leave no gaps in the stack. The fourth note
        // (k = 3) lands at y 1.103 and z -1.784; the small steps keep the notes from lying in one
        // plane.
        Carry(*money, BanknoteStackStart + Vector3{0, BanknoteStackHeight * k, BanknoteStackDepth * k});
        ++k;
        // FIXME: a light haptic impact here once the game has a haptic service.
        co_await engine::WaitForSeconds{NextLiftWait(waited, 0.07f, 0.3f, 0.02f)};
    }
    _banknotesLifted = true;
    if (k == 0)
        co_return; // a payment in coins only is made pickable by the coins' sequence
    // The call after this wait covers the whole payment, so the coins of a mixed payment become
    // pickable here too.
    co_await engine::WaitForSeconds{0.25f};
    EnableAllPaymentColliders();
}

engine::Routine MapController::LiftCoins() {
    const std::vector<engine::Ref<Money>> pieces = _customerPayment;
    double waited = 0;
    bool anyBanknote = false;
    for (const engine::Ref<Money>& money : pieces) {
        if (!money)
            continue;
        if (Denominations::IsBanknote(money->value)) {
            anyBanknote = true;
            continue;
        }
        // Read before Carry starts moving the coin, since the target is worked out from its seat
        // on the mat. A coin at x 0.12 goes to (0.12 - 0.02) * 1.15 = 0.115.
        const Vector3 lay = money->GetTransform().Position();
        Carry(*money,
              {(lay.x - CoinCarryShiftX) * CoinCarryScaleX, lay.y + CoinCarryLift, lay.z - CoinCarryDepth});
        co_await engine::WaitForSeconds{NextLiftWait(waited, 0.05f, 0.25f, 0.02f)};
    }
    _coinsLifted = true;
    // LiftBanknotes switches the colliders on in this case.
    if (anyBanknote)
        co_return;
    // Without banknotes nothing else would make the coins pickable: once the last coin has landed.
    co_await engine::WaitForSeconds{LiftDuration + CarryDuration};
    EnableAllPaymentColliders();
}

void MapController::EnableAllPaymentColliders() {
    for (const engine::Ref<Money>& money : _customerPayment)
        if (money)
            money->EnableCollider(true);
}

Vector3 MapController::GetMoneyPosition(const Decimal& value) const {
    // Of several pieces of the same value the one laid first is found, wherever it has been moved
    // since.
    for (const engine::Ref<Money>& money : _customerPayment)
        if (money && money->value == value)
            return money->GetTransform().Position();
    return {};
}

void MapController::ShowCreditCard(CustomerPaymentArea& area) {
    if (!Spawner()) {
        engine::Log::Error("The map has no money spawner to make the card");
        return;
    }
    engine::SceneObject& card = _moneySpawner->SpawnCard();
    card.GetTransform().SetPosition(area.GetNextCashPosition());
    // The leading :: is needed because this class has a method called CreditCard that hides the
    // type of the same name.
    if (!card.GetComponent<::CreditCard>())
        card.AddComponent<::CreditCard>();
    _creditCard = card;
}

void MapController::MoveCardIntoPosMachine() {
    ::CreditCard* card = _creditCard ? _creditCard->GetComponent<::CreditCard>() : nullptr;
    // Nothing happens when no card was shown or no slot is wired.
    if (card && creditCardTarget)
        card->MoveToPosMachine(creditCardTarget->GetTransform());
}

void MapController::GetCreditCardBack(CustomerPaymentArea& area) {
    // The place is asked from the area again; the spot used by ShowCreditCard is not remembered.
    if (::CreditCard* card = _creditCard ? _creditCard->GetComponent<::CreditCard>() : nullptr)
        card->MoveBackToCustomer(area.GetNextCashPosition());
}

// [SECTION] Alarm button

void MapController::ShowAlarmButton(const TheftConfig& theftConfig) {
    AlarmButton* alarm = alarmButton.Get();
    if (!alarm)
        return;
    alarm->GetSceneObject().SetActive(true);
    // Set on every showing, ahead of the early return below, so a later level's sweep replaces the
    // earlier one.
    alarm->SetConfig(theftConfig);
    if (_alarmRelayed)
        return;
    // A second round of listeners would make one press reach alarmOnPress twice.
    _alarmRelayed = true;
    alarm->onPress.AddListener(*this, [this](bool succeed) { OnPress(succeed); });
    alarm->onHandEnter.AddListener(*this, [this] { alarmHandEnter.Invoke(); });
    alarm->onHandExit.AddListener(*this, [this] { alarmHandExit.Invoke(); });
}

void MapController::HideAlarmButton() {
    // The listeners stay attached while the button is hidden, which is why _alarmRelayed is not
    // reset here.
    if (alarmButton)
        alarmButton->GetSceneObject().SetActive(false);
}

void MapController::OnPress(bool succeed) {
    alarmOnPress.Invoke(succeed);
}
