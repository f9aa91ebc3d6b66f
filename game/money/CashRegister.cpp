// The cash drawer: set-up, display, payment and change, exchanges, questions, saved counts, video refill.
//
// [SECTION] Set-up and appearance
// [SECTION] Display
// [SECTION] Payment and change
// [SECTION] Exchange and refill
// [SECTION] Questions and saved counts
#include "game/money/CashRegister.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/level/StoredDrawerHelper.h"
#include "game/money/Denominations.h"
#include "game/services/AdsAPI.h"
#include "game/services/AudioController.h"
#include "game/services/Localiser.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <cmath>

using engine::Color;
using engine::Decimal;

namespace {

// Runs the cash drawer around one running amount, _collectedMoney. During payment, inserted money
// adds to it until it equals _customerPayment; SwitchToRefundState then takes off the price,
// leaving the change owed, and money handed out counts it down to zero. A theft reuses that
// countdown, starting from the thief's demand. Compartments report through the events Initialize
// subscribes to, so it has to run before play starts. The piece counts live in the slots, and
// SaveMoneyData copies them to the key-value store.
engine::KeyValueStore& Store() {
    return engine::KeyValueStore::Instance();
}

void SetText(const engine::Ref<engine::TextMesh>& label, std::string_view text) {
    if (label)
        label->text = std::string(text);
}

void PlayMoneySound(const Decimal& value) {
    if (AudioController::instance)
        AudioController::instance->PlayMoneySound(value);
}

} // namespace

// The array is built on the first call and shared afterwards, so the returned reference stays
// valid between calls.
const std::array<Decimal, CashRegister::SlotCount>& CashRegister::SlotOrder() {
    // Banknotes first, then coins; each value as the denomination table writes it.
    static const std::array<Decimal, SlotCount> order{
        Denominations::At(5), Denominations::At(6), Denominations::At(7), Denominations::At(8),
        Denominations::At(9), Denominations::At(0), Denominations::At(1), Denominations::At(2),
        Denominations::At(3), Denominations::At(4),
    };
    return order;
}

// [SECTION] Set-up and appearance

void CashRegister::Initialize(const std::vector<int>& initialMoneyCount) {
    if (_initialized) {
        // A second set-up would lay every decorative piece and subscribe every handler twice.
        engine::Log::Warning("The cash register was already initialised for this level");
        return;
    }
    _initialized = true;
    configMoneyCounts = initialMoneyCount;
    // The default of -1 means no drawer was ever saved. This flag, not the counts, decides the
    // source, because a saved drawer may rightly hold zeros.
    const bool hasSavedData = Store().GetInt(IsRegisterMoneySetKey, -1) != -1;
    const int rewardedFrom = RemoteConfigAPI::RewardedVideoOnSlots();

    for (std::size_t i = 0; i < slots.size(); ++i) {
        CashRegisterSlot* slot = slots[i].Get();
        if (!slot)
            continue;
        if (moneySpawner)
            slot->SetMoneySpawner(*moneySpawner);
        const Decimal value = slot->GetValue();
        const bool isBanknote = Denominations::IsBanknote(value);
        // With a threshold of 20, the 20 and 50 banknotes are marked and the 10 is not. A
        // threshold of 0 marks none, and coins are left out whatever their value.
        if (rewardedFrom != 0 && isBanknote && Decimal::Truncate(value) >= Decimal(rewardedFrom))
            slot->willShowRewarded = true;

        int count = 0;
        // Saved counts are looked up by value but configured ones by position, so the config list
        // must follow the order of slots. A slot past the list's end starts at 0, and so does a
        // value missing from a saved drawer.
        if (hasSavedData)
            count = Store().GetInt(StoredDrawerHelper::MoneyInRegisterKey(value), 0);
        else if (i < configMoneyCounts.size())
            count = configMoneyCounts[i];
        slot->moneyCount = std::max(0, count);
        slot->UpdateScreen();

        if (moneySpawner) {
            // The number of decorative pieces depends on the kind of money, not on the count, so
            // an empty compartment gets them too. They join _allMoneyInRegister so that
            // DisableMoneyColliders reaches them.
            const int decorative = isBanknote ? DecorativeBanknotes : DecorativeCoins;
            for (int piece = 0; piece < decorative; ++piece) {
                Money& money = moneySpawner->SpawnMoney(value);
                slot->AddInitialMoney(money);
                _allMoneyInRegister.emplace_back(money);
            }
        }
        // Subscribed after the pieces are laid, so nothing raised while laying them can be counted
        // as payment.
        SubscribeTo(*slot);
    }
    // The skin goes first because it may swap the screen object; the idle panel then paints
    // whichever screen is in use.
    SetSkin(Store().GetInt(SelectedRegisterKey, 0));
    ShowIdlePanel();
}

void CashRegister::SubscribeTo(CashRegisterSlot& slot) {
    slot.onMoneyInsert.AddListener(
        *this, [this](Money& money, InsertMoneyReason reason) { Slot_OnMoneyInsert(money, reason); });
    slot.madeMistakeWhileInsertion.AddListener(*this, [this] {
        // Only remembered here; onAllPaymentCollected passes it on once the payment is complete.
        _hadMistake = true;
        if (AudioController::instance)
            AudioController::instance->PlayError();
    });
    slot.onCollectKey.AddListener(*this, [this] { onKeyCollected.Invoke(); });
    slot.onMoneyRelease.AddListener(*this, [this] { onMoneyReleased.Invoke(); });
    slot.onExchangeRequest.AddListener(
        *this, [this](CashRegisterSlot& into, Money& from) { Slot_OnExchangeRequest(into, from); });
    slot.onRewardedRequest.AddListener(*this, [this](CashRegisterSlot& s) { Slot_OnRewardedRequest(s); });
}

void CashRegister::SetSkin(int id) {
    if (skins.empty())
        return;
    // A stored id may lie outside the list: with three skins, 7 becomes 2 and -1 becomes 0.
    const int index = std::clamp(id, 0, static_cast<int>(skins.size()) - 1);
    for (const engine::Ref<engine::SceneObject>& skin : skins)
        if (skin)
            skin->SetActive(false);
    if (skins[static_cast<std::size_t>(index)])
        skins[static_cast<std::size_t>(index)]->SetActive(true);
    // There may be fewer screens than skins; a skin without its own screen leaves the current
    // background in use.
    if (static_cast<std::size_t>(index) < screens.size() && screens[static_cast<std::size_t>(index)]) {
        // The new screen keeps glowing in the colour the old one had.
        const Color emission = moneyBackground ? moneyBackground->material.emission : Color::Black();
        moneyBackground = screens[static_cast<std::size_t>(index)];
        SetDisplayBackground(emission);
    }
}

// [SECTION] Display

void CashRegister::ShowIdlePanel() {
    SetText(prefixText, "");
    SetText(middleText, "-");
    SetText(moneyText, "");
    SetDisplayBackground(Color::Black());
}

// Uses RenderTextForCash, not SetDisplayText, so the background colour stays as it is.
void CashRegister::ShowTotalZero() {
    RenderTextForCash(Localiser::Get(LocalisationKey::CASH_REGISTER_DISPLAY_TOTAL), Decimal::Zero());
}

void CashRegister::RenderTextForCash(std::string_view prefix, const Decimal& money) {
    SetText(prefixText, prefix);
    SetText(middleText, ":");
    SetText(moneyText, engine::Format("${0:0.00}", money));
}

void CashRegister::SetDisplayText(std::string_view prefix, const Decimal& money) {
    RenderTextForCash(prefix, money);
    UpdateBackgroundColor(money);
}

void CashRegister::ClearCashRegisterDisplay() {
    SetText(prefixText, "");
    SetText(middleText, "");
    SetText(moneyText, "");
}

// Without a controller callback the state is Loading, for which UpdateBackgroundColor changes
// nothing.
GameState CashRegister::CurrentGameState() const {
    return gameController ? gameController() : GameState::Loading;
}

// The same amount means different things by state: money received while paying, change still owed
// while refunding. With a payment of 20, an amount of 15 gives black and 20 gives PaidColor; with
// 7.50 of change owed the screen shows ChangeOwedColor. Other states keep the present colour.
void CashRegister::UpdateBackgroundColor(const Decimal& amount) {
    switch (CurrentGameState()) {
    case GameState::InsertMoney:
        if (amount < _customerPayment)
            SetDisplayBackground(Color::Black());
        else if (amount == _customerPayment)
            SetDisplayBackground(PaidColor);
        break;
    case GameState::RefundChange:
        if (amount.IsZero())
            SetDisplayBackground(Color::Black());
        else if (amount > Decimal::Zero())
            SetDisplayBackground(ChangeOwedColor);
        break;
    default:
        break;
    }
}

void CashRegister::SetDisplayBackground(Color emission) {
    if (moneyBackground) {
        moneyBackground->material.emission = emission;
        // Alpha is forced to full, whatever the colour passed in carries.
        moneyBackground->material.emission.a = 1;
    }
    // Light text on the dark screen, dark text once it glows.
    const bool lit = emission.r + emission.g + emission.b > 0.5f;
    // The sum of the three channels decides: 0.2 in each gives 0.6 and counts as lit, while black
    // gives 0.
    const Color text = lit ? displayTextOnLitColor : displayTextColor;
    // Each label keeps its own alpha, so a faded label stays faded when the colour changes.
    for (const engine::Ref<engine::TextMesh>& label : {prefixText, middleText, moneyText})
        if (label)
            label->color = text.WithAlpha(label->color.a);
}

// [SECTION] Payment and change

void CashRegister::Slot_OnMoneyInsert(Money& money, InsertMoneyReason reason) {
    _allMoneyInRegister.emplace_back(money);
    // Change put back counts up as well: with 3.00 owed, a returned 1 makes it 4.00 again. The sum
    // must be updated before the display and the comparison below read it.
    _collectedMoney += money.value;
    const LocalisationKey caption = reason == InsertMoneyReason::take_back_change
                                        ? LocalisationKey::CASH_REGISTER_DISPLAY_CHANGE
                                        : LocalisationKey::CASH_REGISTER_DISPLAY_TOTAL;
    SetDisplayText(Localiser::Get(caption), _collectedMoney);
    // FIXME: a light haptic impact belongs here once the platform has a haptics service.
    PlayMoneySound(money.value);
    // Returned change stops here, or a sum that happened to equal the customer's payment would
    // report the payment as collected again.
    if (reason == InsertMoneyReason::take_back_change)
        return;
    onCashEnteredRegister.Invoke();
    // The test is for an exact match, which works because the sums are decimals, not binary
    // floating point.
    if (_collectedMoney == _customerPayment)
        onAllPaymentCollected.Invoke(_hadMistake);
}

void CashRegister::DisableMoneyColliders() {
    // A listed piece may be gone by now, so each reference is tested before use.
    for (const engine::Ref<Money>& money : _allMoneyInRegister)
        if (money)
            money->EnableCollider(false);
}

void CashRegister::SwitchToRefundState() {
    // A 20 paid for a 12.50 product leaves 7.50 as the change owed. Each call takes the price off
    // again, so this must run once per sale, after the payment is complete.
    _collectedMoney -= _productPrice;
    SetDisplayText(Localiser::Get(LocalisationKey::CASH_REGISTER_DISPLAY_CHANGE), _collectedMoney);
    DisableMoneyColliders();
}

void CashRegister::MoneyMovedOut(const Money& money) {
    HandleMoneyOut(money);
    // All change given: the idle panel HandleMoneyOut put up stays.
    if (_collectedMoney.IsZero())
        return;
    SetDisplayText(Localiser::Get(LocalisationKey::CASH_REGISTER_DISPLAY_CHANGE), _collectedMoney);
}

// Shared by change and theft. The countdown must land exactly on zero for onPaidBackAllChange to
// be raised.
void CashRegister::HandleMoneyOut(const Money& money) {
    _collectedMoney -= money.value;
    // FIXME: a medium haptic impact belongs here once the platform has a haptics service.
    if (_collectedMoney.IsZero()) {
        // Raised before the idle panel is drawn, so the panel replaces whatever a listener wrote
        // on the display.
        onPaidBackAllChange.Invoke();
        ShowIdlePanel();
    }
    PlayMoneySound(money.value);
}

void CashRegister::SwitchToTheftState(const Decimal& demand) {
    // Handing out money counts this down through HandleMoneyOut, so a demand of 30 met with a 20
    // and a 10 ends in onPaidBackAllChange, just as change does.
    _collectedMoney = demand;
    _productPrice = demand;
    DisableMoneyColliders();
}

// Unlike MoneyMovedOut, this does not write the remaining amount on the display.
void CashRegister::ThiefGotMoney(const Money& money) {
    HandleMoneyOut(money);
}

// [SECTION] Exchange and refill

void CashRegister::Slot_OnExchangeRequest(CashRegisterSlot& into, Money& from) {
    const Decimal fromValue = from.value;
    const Decimal intoValue = into.GetValue();
    // Either value ends up as a divisor below, so a zero must be turned away first.
    if (fromValue.IsZero() || intoValue.IsZero())
        return;
    if (fromValue > intoValue) {
        // Breaking: as many of the smaller value as fit; the rest (0.05 of a 0.25 broken into 0.1, 10 of a
        // 50 broken into 20) in the values below.
        into.IncreaseCount(Decimal::Truncate(fromValue / intoValue).ToInt32());
        // For a 50 broken into 20, two 20s have just been added and the remainder of 10 is spread
        // here.
        AddInSmallestPieces(fromValue % intoValue);
    } else {
        // Combining: enough of the smaller pieces to cover the larger one, the piece in hand included
        // (the input takes that one off the count itself when it lets go of it). Where they cover more
        // (three 0.1 for a 0.25, three 20 for a 50) the excess comes back in the values below, so an
        // exchange never makes or loses money.
        CashRegisterSlot* fromSlot = GetSlot(fromValue);
        // Rounded up so that the pieces always cover the target: 0.25 / 0.1 = 2.5 needs three, and
        // 50 / 20 needs three.
        const int needed = Decimal::Ceiling(intoValue / fromValue).ToInt32();
        // Checked before any count changes, so a refused exchange leaves the drawer as it was and
        // raises no event.
        if (!fromSlot || fromSlot->moneyCount < needed) {
            engine::Log::Warning("Not enough {} in the drawer to exchange into {}", fromValue.ToString(),
                                 intoValue.ToString());
            return;
        }
        // For three 20s this is -2, the third being the piece in hand. Adding one 50 and the
        // excess of 3 × 20 - 50 = 10 keeps the total even.
        fromSlot->IncreaseCount(1 - needed);
        into.IncreaseCount(1);
        AddInSmallestPieces(fromValue * needed - intoValue);
    }
    // Raised last, so listeners see the final counts.
    onExchangeMoney.Invoke(into, from);
}

void CashRegister::AddInSmallestPieces(Decimal amount) {
    // Largest values first: at most one count change per compartment.
    const auto& values = Denominations::Values();
    for (auto value = values.rbegin(); value != values.rend() && amount > Decimal::Zero(); ++value) {
        // A value above the remainder or without a compartment is passed over, and smaller values
        // take up its share. An amount of 30 becomes one 20 and one 10.
        CashRegisterSlot* slot = *value <= amount ? GetSlot(*value) : nullptr;
        if (!slot)
            continue;
        const Decimal pieces = Decimal::Truncate(amount / *value);
        slot->IncreaseCount(pieces.ToInt32());
        // The next, smaller value sees only what is left, and the loop stops once nothing is.
        amount -= pieces * *value;
    }
}

bool CashRegister::CanExchange(const Decimal& fromValue, const Decimal& intoValue) const {
    if (fromValue.IsZero() || intoValue.IsZero() || fromValue == intoValue)
        return false;
    // Breaking uses up only the piece in hand, so no count is checked.
    if (fromValue > intoValue)
        return true;
    // Must keep the same rounding as Slot_OnExchangeRequest, or an exchange allowed here would be
    // refused there. Two 20s do not make a 50, because three are needed.
    return GetCurrentMoneyCount(fromValue) >= Decimal::Ceiling(intoValue / fromValue).ToInt32();
}

void CashRegister::Slot_OnRewardedRequest(CashRegisterSlot& slot) {
    // A slot already waiting for its video blocks further requests, so one reward cannot go to the
    // wrong compartment.
    if (activeRewardedVideoSlot || !AdsAPI::CanRequestRewardedVideo())
        return;
    // Set before the video is requested, because the callbacks look here for the compartment to
    // reward.
    activeRewardedVideoSlot = slot;
    AdsAPI::ShowRewarded(
        *this,
        [this] {
            // The compartment may have gone while the video played. Success and failure both clear
            // the reference; otherwise it would keep blocking later requests.
            if (activeRewardedVideoSlot)
                activeRewardedVideoSlot->RewardedSucceed();
            activeRewardedVideoSlot.Reset();
        },
        [this] { activeRewardedVideoSlot.Reset(); });
}

// [SECTION] Questions and saved counts

CashRegisterSlot* CashRegister::GetSlot(const Decimal& value) const {
    // Values are compared exactly and the first match wins. The result is null when no compartment
    // holds the value, so callers must check it.
    for (const engine::Ref<CashRegisterSlot>& slot : slots)
        if (slot && slot->GetValue() == value)
            return slot.Get();
    return nullptr;
}

CashRegisterSlot* CashRegister::GetSlot(const Money& money) const {
    return GetSlot(money.value);
}

int CashRegister::GetCurrentMoneyCount(const Decimal& value) const {
    const CashRegisterSlot* slot = GetSlot(value);
    return slot ? slot->moneyCount : 0;
}

bool CashRegister::HasThatMoney(const Decimal& value) const {
    return GetCurrentMoneyCount(value) > 0;
}

Decimal CashRegister::GetHighestMoneyToPayBack(const Decimal& amount) {
    return MoneySpawner::GetHighestMoneyToPayBack(amount);
}

Decimal CashRegister::GetNearestHigherMoneyOwned(const Decimal& value, int atLeast) const {
    // Starts at zero, which doubles as the answer when nothing fits.
    Decimal nearest;
    for (const engine::Ref<CashRegisterSlot>& slot : slots) {
        if (!slot || slot->moneyCount < atLeast)
            continue;
        const Decimal candidate = slot->GetValue();
        // Keeps the smallest value above the given one, whatever the slot order. For 5 with
        // atLeast 1, an empty 10 is skipped and a stocked 20 is returned.
        if (candidate > value && (nearest.IsZero() || candidate < nearest))
            nearest = candidate;
    }
    return nearest;
}

Decimal CashRegister::GetTotalCash(CashType type) {
    if (type != CashType::All && type != CashType::Banknote && type != CashType::Coin)
        return Decimal::Zero();
    Decimal total;
    // Reads the stored counts, not the slots, so changes made since the last SaveMoneyData are not
    // included. GetBanknoteTotal, by contrast, reads the live slots.
    for (const Decimal& value : Denominations::Values())
        if (Denominations::IsOfCashType(value, type))
            total += value * Store().GetInt(StoredDrawerHelper::MoneyInRegisterKey(value), 0);
    return total;
}

// Counts below zero are taken as zero, so an emptied compartment does not lower the total.
Decimal CashRegister::GetBanknoteTotal() const {
    Decimal total;
    for (const engine::Ref<CashRegisterSlot>& slot : slots)
        if (slot && Denominations::IsBanknote(slot->GetValue()))
            total += slot->GetValue() * Decimal(std::max(0, slot->moneyCount));
    return total;
}

void CashRegister::SaveMoneyData() const {
    for (const engine::Ref<CashRegisterSlot>& slot : slots)
        if (slot)
            // An emptied compartment may count below zero on screen; it holds nothing.
            Store().SetInt(StoredDrawerHelper::MoneyInRegisterKey(slot->GetValue()),
                           std::max(0, slot->moneyCount));
    // From now on Initialize takes the stored counts instead of the configured ones.
    Store().SetInt(IsRegisterMoneySetKey, 1);
}

void CashRegister::SetChestConfig(std::span<const KeyConfig> keys, int day, int level) {
    // The first key matching both day and level is used; with no match the drawer stays without a
    // key, without a warning.
    const auto key = std::find_if(keys.begin(), keys.end(),
                                  [&](const KeyConfig& k) { return k.day == day && k.level == level; });
    if (key == keys.end())
        return;
    // The range tests must come before the lookup, since a negative index cast to an unsigned size
    // would point far outside the list. An unwired compartment is refused in the same way.
    if (key->registerIndex < 0 || key->registerIndex >= static_cast<int>(slots.size()) ||
        !slots[static_cast<std::size_t>(key->registerIndex)]) {
        engine::Log::Warning(
            "A chest key for day {} level {} names drawer compartment {}, which is not there", day, level,
            key->registerIndex);
        return;
    }
    slots[static_cast<std::size_t>(key->registerIndex)]->LocateKey();
}
