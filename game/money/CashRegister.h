// The cash drawer on the counter: ten compartments, their saved counts, and the display on top.
//
// Within a cash sale it takes the customer's payment (the display counts the total up and turns green when
// it equals the payment, then the drawer reports the payment complete) and then gives change (the display
// shows the change still owed, counts it down as money leaves and up when change is taken back, and reports
// when it reaches zero). While change is given, a piece dropped from one compartment onto another is broken
// into smaller ones or combined into a larger one.
//
// The counts survive between levels in the key-value store, written only by SaveMoneyData at the end of a
// level. Every handler the drawer adds to its compartments has the drawer as owner.
#pragma once

#include "game/config/KeyConfig.h"
#include "game/level/GameState.h"
#include "game/money/CashRegisterSlot.h"
#include "game/money/CashType.h"
#include "game/money/InsertMoneyReason.h"
#include "game/money/Money.h"
#include "game/money/MoneySpawner.h"
#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CashRegister : public engine::Component {
public:
    static constexpr int SlotCount = 10;
    // Saved-data keys. The count of a denomination is under StoredDrawerHelper::MoneyInRegisterKey.
    static constexpr const char* IsRegisterMoneySetKey = "IsRegisterMoneySet";
    static constexpr const char* SelectedRegisterKey = "CosmeticShopRegisterSelect";
    // Decorative pieces laid into each compartment at set-up, whatever its count.
    static constexpr int DecorativeCoins = 6;
    static constexpr int DecorativeBanknotes = 1;
    // Display background emission while the payment is complete and while change is owed.
    static constexpr engine::Color PaidColor{0, 1, 0, 1};
    static constexpr engine::Color ChangeOwedColor{1, 1, 0, 1};

    // The denominations of the compartments, in the drawer's slot order: the starting counts and a chest
    // key's registerIndex index into it.
    static const std::array<engine::Decimal, SlotCount>& SlotOrder();

    engine::Event<> onPaidBackAllChange;
    engine::Event<> onCashEnteredRegister;
    engine::Event<bool> onAllPaymentCollected; // hadMistake
    engine::Event<> onKeyCollected;
    engine::Event<> onMoneyReleased;
    engine::Event<CashRegisterSlot&, Money&> onExchangeMoney; // into, from

    // Scene-wired.
    engine::Ref<MoneySpawner> moneySpawner;
    // The display: caption, separator and amount.
    engine::Ref<engine::TextMesh> prefixText, middleText, moneyText;
    // The level controller's current state; the display's colours depend on it. Unwired, the drawer
    // behaves as in no particular state (colours unchanged).
    std::function<GameState()> gameController;
    // The ten compartments, in SlotOrder.
    std::vector<engine::Ref<CashRegisterSlot>> slots;
    // One drawer look per drawer skin, and the display background of each (same indexing).
    std::vector<engine::Ref<engine::SceneObject>> skins;
    std::vector<engine::Ref<engine::MeshRenderer>> screens;
    // The display background of the skin shown.
    engine::Ref<engine::MeshRenderer> moneyBackground;
    // The display's text colour over a dark background, and over a lit (green or yellow) one.
    engine::Color displayTextColor = engine::Color::FromHex("#9DFFB0");
    engine::Color displayTextOnLitColor = engine::Color::FromHex("#1B2A1E");
    // The compartment whose refill video is playing, if any.
    engine::Ref<CashRegisterSlot> activeRewardedVideoSlot;
    // The starting counts used when nothing is saved, in SlotOrder.
    std::vector<int> configMoneyCounts;

    // [Set-up and appearance]

    // Once per cash level: counts from the saved data (or `initialMoneyCount`, in SlotOrder, on a first
    // run), refill offers, decorative pieces, the compartments' events, the saved drawer skin and the idle
    // display.
    void Initialize(const std::vector<int>& initialMoneyCount);
    // Shows skin `id` (clamped to the skins there are) and makes its screen the display background.
    void SetSkin(int id);
    void ShowIdlePanel();
    void ShowTotalZero();
    void RenderTextForCash(std::string_view prefix, const engine::Decimal& money);
    void SetDisplayText(std::string_view prefix, const engine::Decimal& money);
    void ClearCashRegisterDisplay();
    void SetProductPrice(const engine::Decimal& price) { _productPrice = price; }
    void SetCustomerPayment(const engine::Decimal& payment) { _customerPayment = payment; }
    // Places the level's chest key: the first entry for this day and level puts it in the compartment at
    // its registerIndex. An index outside the drawer is logged and ignored.
    void SetChestConfig(std::span<const KeyConfig> keys, int day, int level);

    // [Payment and change]

    // A compartment accepted `money`.
    void Slot_OnMoneyInsert(Money& money, InsertMoneyReason reason);
    // The payment is in: the amount becomes the change owed, and the pieces in the drawer stop being
    // pickable (money now leaves only through the compartments' counts).
    void SwitchToRefundState();
    // The customer received `money`: the amount owed goes down.
    void MoneyMovedOut(const Money& money);
    void HandleMoneyOut(const Money& money);
    // A thief is paid off: the amount owed is the demand and nothing in the drawer can be picked.
    void SwitchToTheftState(const engine::Decimal& demand);
    void ThiefGotMoney(const Money& money);
    engine::Decimal GetCurrentRequiredChange() const { return _collectedMoney; }
    // A piece `from` (from another compartment) was dropped on `into`: break or combine.
    void Slot_OnExchangeRequest(CashRegisterSlot& into, Money& from);
    // Whether a piece of `fromValue` dropped on the compartment of `intoValue` can be exchanged: always
    // into smaller pieces; into a larger one when the drawer holds enough pieces of `fromValue` to cover
    // it (the dragged one included, since it stays counted until released).
    bool CanExchange(const engine::Decimal& fromValue, const engine::Decimal& intoValue) const;
    // An empty compartment asks for its video refill.
    void Slot_OnRewardedRequest(CashRegisterSlot& slot);

    // [Questions]

    // The first compartment of the money's value; null when there is none. Valid this frame.
    CashRegisterSlot* GetSlot(const Money& money) const;
    CashRegisterSlot* GetSlot(const engine::Decimal& value) const;
    int GetCurrentMoneyCount(const engine::Decimal& value) const;
    bool HasThatMoney(const engine::Decimal& value) const;
    static engine::Decimal GetHighestMoneyToPayBack(const engine::Decimal& amount);
    // The smallest value above `value` whose compartment holds at least `atLeast`; 0 when none does.
    engine::Decimal GetNearestHigherMoneyOwned(const engine::Decimal& value, int atLeast) const;
    // From the SAVED counts (not the live compartments): banknotes, coins or both.
    static engine::Decimal GetTotalCash(CashType type);
    // What the banknote compartments hold now (the saved counts right after Initialize; the thief's
    // demand is based on it).
    engine::Decimal GetBanknoteTotal() const;
    // Writes every compartment's count, then marks the saved counts valid.
    void SaveMoneyData() const;

    engine::Decimal GetProductPrice() const { return _productPrice; }
    engine::Decimal GetCustomerPayment() const { return _customerPayment; }
    bool HadMistake() const { return _hadMistake; }
    // Every piece lying in the drawer: the decorative ones and every piece put in.
    const std::vector<engine::Ref<Money>>& AllMoneyInRegister() const { return _allMoneyInRegister; }

private:
    void UpdateBackgroundColor(const engine::Decimal& amount);
    void SetDisplayBackground(engine::Color emission);
    void SubscribeTo(CashRegisterSlot& slot);
    void DisableMoneyColliders();
    // Adds `amount` to the compartments in as few pieces as the denominations allow.
    void AddInSmallestPieces(engine::Decimal amount);
    GameState CurrentGameState() const;

    engine::Decimal _collectedMoney;
    engine::Decimal _productPrice;
    engine::Decimal _customerPayment;
    bool _hadMistake = false;
    bool _initialized = false;
    std::vector<engine::Ref<Money>> _allMoneyInRegister;
};
