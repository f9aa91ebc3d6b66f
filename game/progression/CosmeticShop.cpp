// The cosmetics shop: its grid, tabs, buttons and draws.
#include "game/progression/CosmeticShop.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/level/ApplicationManager.h"
#include "game/level/RevenueIncreaseReason.h"
#include "game/progression/CosmeticShopHelper.h"
#include "game/progression/ShopTab.h"
#include "game/progression/StoreItem.h"
#include "game/services/AdsAPI.h"
#include "game/services/Localiser.h"
#include "game/services/Tracker.h"
#include "game/ui/ShineEffect.h"
#include "platform/base/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTweens.h"

#include <algorithm>

namespace {

// The balance is read afresh from ApplicationManager at each call, so a caller that has just spent
// cash gets the amount after the spending.
engine::Decimal Balance() {
    return ApplicationManager::CurrentMoney();
}

// A remote cost; a negative one would pay the player for a draw.
int ReadCost(int cost, const char* key) {
    // Zero is accepted as a cost and makes the draw free; only values below zero fall back, so -5
    // becomes 1000 and 0 stays 0.
    if (cost >= 0)
        return cost;
    engine::Log::Warning("Remote \"{}\" is {}; a draw costs {} instead", key, cost,
                         CosmeticShop::DefaultCost);
    return CosmeticShop::DefaultCost;
}

// Any kind other than backgrounds and drawers maps to MoneyItem, `undefined` included, which
// matches the default branch of ItemsOf.
ShopItemType ItemTypeOf(CosmeticType type) {
    switch (type) {
    case CosmeticType::environment:
        return ShopItemType::EnvItem;
    case CosmeticType::cash_register:
        return ShopItemType::RegisterItem;
    default:
        return ShopItemType::MoneyItem;
    }
}

// With two or more entries the second is taken, with one entry that one, and with none an empty
// reference, which ShowTab tolerates.
template <class T>
engine::Ref<T> SecondOrOnly(const std::vector<engine::Ref<T>>& list) {
    if (list.empty())
        return {};
    return list.size() > 1 ? list[1] : list[0];
}

} // namespace

// [SECTION] Set-up

void CosmeticShop::Awake() {
    TakeTabs();
}

// Shows the three-tab bar, hides the two-tab one and picks the tab references to match. It only
// assigns and switches objects, so running it from both Awake and Initialize does no harm.
void CosmeticShop::TakeTabs() {
    if (twoTabParent)
        twoTabParent->SetActive(false);
    if (threeTabParent)
        threeTabParent->SetActive(true);
    moneyTab = SecondOrOnly(moneyTabs);
    environmentTab = SecondOrOnly(environmentTabs);
}

// The flag is set before the work, so the grid is built once even though Render calls this at each
// opening. The costs must be read before the cost text and the glint, since both use them.
void CosmeticShop::Initialize() {
    if (_initialized)
        return;
    _initialized = true;
    // The scene wires the tabs after the shop is created.
    TakeTabs();
    if (shopButton)
        shopButtonShine = shopButton->GetComponentInChildren<ShineEffect>(true);
    UnlockCostMoney = ReadCost(RemoteConfigAPI::CosmeticShopMoneyTypeCost(), "cost_cosmetics_money");
    UnlockCostEnv =
        ReadCost(RemoteConfigAPI::CosmeticShopEnvironmentTypeCost(), "cost_cosmetics_environment");
    CreateGrid();
    UpdateCostText();
    UpdateShopButtonShine();
}

// Builds one cell per catalogue entry of each kind, in id order. A kind whose container is not
// wired is left out and its item list stays empty. Without the helper or the template nothing is
// built.
void CosmeticShop::CreateGrid() {
    CosmeticShopHelper* helper = cosmeticShopHelper.Get();
    if (!helper || !shopItemTemplate)
        return;
    const std::pair<CosmeticType, engine::Ref<engine::SceneObject>> kinds[] = {
        {CosmeticType::money, moneyParent},
        {CosmeticType::environment, environmentParent},
        {CosmeticType::cash_register, registerParent}};
    for (const auto& [type, parent] : kinds) {
        if (!parent)
            continue;
        for (int id = 0; id < helper->Count(type); ++id) {
            StoreItem& item = shopItemTemplate(parent->GetTransform());
            item.Type = ItemTypeOf(type);
            item._id = id;
            // The icon getter holds an engine reference and not the raw pointer, so it yields an
            // empty sprite if the helper is gone by the time it runs.
            engine::Ref<CosmeticShopHelper> source = helper;
            item.SetIcon(
                [source, type = type, id] { return source ? source->GetImage(type, id) : engine::Sprite{}; });
            // Cells are appended in id order, so an item's position in its list equals its id.
            // Roulette and Unlock index the list by id and depend on this.
            ItemsOf(type).emplace_back(item);
            // The selected id defaults to 0 in the store, so selection is looked at only for owned
            // items; otherwise an unowned item 0 would appear chosen.
            if (helper->IsUnlocked(type, id)) {
                item.SetUnlocked();
                if (helper->GetLastSelected(type) == id)
                    item.SetSelected();
            }
            item.onClick.AddListener(*this, [this](StoreItem& clicked) { HandleItemClick(clicked); });
        }
    }
}

std::vector<engine::Ref<StoreItem>>& CosmeticShop::ItemsOf(CosmeticType type) {
    switch (type) {
    case CosmeticType::environment:
        return environmentItems;
    case CosmeticType::cash_register:
        return registerItems;
    default:
        return moneyItems;
    }
}

// Everything but money uses the background cost, drawers included; that value is never charged for
// drawers because the draw handlers refuse their tab.
int CosmeticShop::CostOf(CosmeticType type) const {
    return type == CosmeticType::money ? UnlockCostMoney : UnlockCostEnv;
}

// [SECTION] Opening, tabs, closing

bool CosmeticShop::IsOpen() const {
    // During the closing slide the screen is still active but the shop already counts as closed,
    // so a second tap on the close button does nothing.
    return Screen().ActiveSelf() && !_closing;
}

// Set-up runs on the first opening if nobody called Initialize before. `_closing` is cleared at
// once, so opening during a closing slide makes IsOpen true again.
void CosmeticShop::Render(int /*cumulativeLevel*/, CosmeticType type) {
    Initialize();
    _closing = false;
    Screen().SetActive(true);
    if (engine::UiRect* panel = shop.Get()) {
        // A slide still running on the card is killed first, otherwise two tweens would move the
        // same Y position towards different ends.
        engine::tween::Kill(panel->GetSceneObject());
        engine::tween::AnchorPositionY(*panel, OpenY, SlideDuration).SetEase(engine::Ease::OutCubic);
    }
    UpdateButtons();
    if (openNowLabel)
        openNowLabel->text = Localiser::Get(LocalisationKey::OPEN_NOW);
    if (unlockRandomLabel)
        unlockRandomLabel->text = Localiser::Get(LocalisationKey::UNLOCK_RANDOM);
    // `undefined` must be resolved here: passed on to ShowTab it would match no grid or tab, hide
    // all three grids and be stored as the current tab.
    ShowTab(type == CosmeticType::undefined ? CurrentType() : type);
}

// The new tab is stored first because the cost text and the buttons both read it back through
// CurrentType. Tabs whose own object is inactive are not touched.
void CosmeticShop::ShowTab(CosmeticType type) {
    selectedTab = static_cast<int>(type);
    const std::pair<CosmeticType, engine::Ref<engine::SceneObject>> grids[] = {
        {CosmeticType::money, moneyParent},
        {CosmeticType::environment, environmentParent},
        {CosmeticType::cash_register, registerParent}};
    for (const auto& [kind, grid] : grids)
        if (grid)
            grid->SetActive(kind == type);
    const std::pair<CosmeticType, engine::Ref<ShopTab>> tabs[] = {{CosmeticType::money, moneyTab},
                                                                  {CosmeticType::environment, environmentTab},
                                                                  {CosmeticType::cash_register, registerTab}};
    for (const auto& [kind, tab] : tabs)
        if (tab && tab->GetSceneObject().ActiveSelf())
            tab->SetChosen(kind == type);
    UpdateCostText();
    UpdateButtons();
}

void CosmeticShop::OnMoneyTabClick() {
    ShowTab(CosmeticType::money);
}

void CosmeticShop::OnEnvironmentTabClick() {
    ShowTab(CosmeticType::environment);
}

void CosmeticShop::OnRegisterTabClick() {
    ShowTab(CosmeticType::cash_register);
}

// Closing has two signals: onClosing fires as the slide starts, onClose when the screen has been
// hidden. Without a card to slide, both fire within this call. The glint is refreshed here because
// cash or locked items may have changed while the shop was open.
void CosmeticShop::MoveOutside() {
    if (!IsOpen())
        return;
    // Set before onClosing, so a listener that asks IsOpen gets false and one that calls
    // MoveOutside again returns at once.
    _closing = true;
    UpdateShopButtonShine();
    onClosing.Invoke();
    engine::UiRect* panel = shop.Get();
    if (!panel) {
        _closing = false;
        Screen().SetActive(false);
        onClose.Invoke();
        return;
    }
    engine::tween::Kill(panel->GetSceneObject());
    // The screen has to stay active until the slide ends, or the card would vanish instead of
    // moving out. The flag is cleared before onClose, so listeners find the closing finished.
    engine::tween::AnchorPositionY(*panel, ClosedY, SlideDuration)
        .SetEase(engine::Ease::InCubic)
        .OnComplete([this] {
            _closing = false;
            Screen().SetActive(false);
            onClose.Invoke();
        });
}

// Brings the built cells in line with the store. Items that are not owned are passed over, so this
// can turn a cell to owned but never back to locked.
void CosmeticShop::RefreshItems() {
    CosmeticShopHelper* helper = cosmeticShopHelper.Get();
    if (!helper)
        return;
    for (CosmeticType type : {CosmeticType::environment, CosmeticType::cash_register, CosmeticType::money}) {
        const int selected = helper->GetLastSelected(type);
        for (const engine::Ref<StoreItem>& item : ItemsOf(type)) {
            if (!item || !helper->IsUnlocked(type, item->_id))
                continue;
            item->SetUnlocked();
            if (item->_id == selected)
                item->SetSelected();
            else
                item->Deselect();
        }
    }
    UpdateButtons();
}

// [SECTION] Texts, buttons, the glint

void CosmeticShop::UpdateCostText() {
    if (costText)
        costText->text = FormatText("<sprite=0> {0}", {CostOf(CurrentType())});
}

// Sets the draw buttons for the current tab. The video button needs only a locked item, while the
// cash button also needs the balance to reach the cost: at cost 1000, a balance of 1000 enables it
// and 999 does not.
void CosmeticShop::UpdateButtons() {
    const CosmeticType type = CurrentType();
    const bool drawable = type != CosmeticType::cash_register;
    if (registerDescription)
        registerDescription->SetActive(!drawable);
    for (const engine::Ref<engine::Button>& button : {openNow, unlockRandom})
        if (button)
            button->GetSceneObject().SetActive(drawable);
    // On the drawer tab the buttons are hidden, so their interactable state is left as it was.
    if (!drawable)
        return;
    CosmeticShopHelper* helper = cosmeticShopHelper.Get();
    // A missing helper counts as nothing locked, which disables both buttons.
    const bool anyLocked = helper && !helper->GetLocked(type).empty();
    if (openNow)
        openNow->interactable = anyLocked && Balance() >= engine::Decimal(CostOf(type));
    if (unlockRandom)
        unlockRandom->interactable = anyLocked;
}

void CosmeticShop::UpdateShopButtonShine() {
    ShineEffect* shine = shopButtonShine.Get();
    CosmeticShopHelper* helper = cosmeticShopHelper.Get();
    if (!shine)
        return;
    const engine::Decimal balance = Balance();
    // Each kind is checked against its own cost. With costs of 1000 for money and 1500 for
    // backgrounds, a balance of 1200 glints only while a money skin is locked. Drawers do not
    // count, as they cannot be drawn.
    const bool worthATap =
        helper && ((balance >= engine::Decimal(UnlockCostMoney) && helper->HasLockedMoneys()) ||
                   (balance >= engine::Decimal(UnlockCostEnv) && helper->HasLockedEnviromnents()));
    if (worthATap)
        shine->Play();
    else
        shine->Stop();
}

// [SECTION] Choosing and drawing

void CosmeticShop::HandleItemClick(StoreItem& item) {
    // All cells of the kind are deselected before the tapped one is marked, which keeps one
    // selection per kind. SetLastSelected also puts the look on, not just saves it.
    CosmeticShopHelper* helper = cosmeticShopHelper.Get();
    if (!helper)
        return;
    const CosmeticType type = CosmeticTypeOf(item.Type);
    for (const engine::Ref<StoreItem>& other : ItemsOf(type))
        if (other)
            other->Deselect();
    helper->SetLastSelected(type, item._id);
    item.SetSelected();
}

// Every condition is tested before the cash goes: no draw running, a drawable tab, an item still
// locked and enough balance. StartDraw repeats the locked and running tests, so nothing between
// the payment and the draw may change the tab or start another draw.
void CosmeticShop::HandleOpenNowClick() {
    const CosmeticType type = CurrentType();
    CosmeticShopHelper* helper = cosmeticShopHelper.Get();
    ApplicationManager* manager = ApplicationManager::instance.Get();
    if (_isDrawing || type == CosmeticType::cash_register || !helper || !manager ||
        helper->GetLocked(type).empty())
        return;
    const int cost = CostOf(type);
    if (Balance() < engine::Decimal(cost))
        return;
    // Spending is an increase by a negative amount: a cost of 1000 is passed as -1000.
    manager->IncreaseTotalRevenue(RevenueIncreaseReason::none, engine::Decimal(-cost));
    onMadePurchase.Invoke();
    StartDraw();
    const bool money = type == CosmeticType::money;
    if (money)
        Tracker::TrackUnlockRandomMoneyWithCash();
    else
        Tracker::TrackUnlockRandomBackgroundWithCash();
    // The balance is read again here, after the deduction, so the transaction carries what is
    // left.
    Tracker::TrackTransaction(TransactionCategory::cash, engine::Decimal(-cost), Balance(),
                              money ? TransactionSourceCategory::UnlockRandomCurrency_Money_WithCash
                                    : TransactionSourceCategory::UnlockRandomCurrency_Environment_WithCash);
}

// The tab is captured when the video is asked for, since the player may have moved to another tab
// by the time the result arrives.
void CosmeticShop::HandleRewardedClick() {
    const CosmeticType type = CurrentType();
    CosmeticShopHelper* helper = cosmeticShopHelper.Get();
    if (_isDrawing || type == CosmeticType::cash_register || !helper || helper->GetLocked(type).empty() ||
        !AdsAPI::CanRequestRewardedVideo())
        return;
    AdsAPI::ShowRewarded(*this, [this, type] {
        // Checked again because time has passed: the shop's scene references may be gone, or a
        // cash draw may have started while the video was pending.
        if (!shopButton || !openNow || _isDrawing)
            return;
        if (type == CosmeticType::money)
            Tracker::TrackUnlockRandomMoneyWithRewardedVideo();
        else
            Tracker::TrackUnlockRandomBackgroundWithRewardedVideo();
        // The draw is for the tab the video was asked on.
        if (CurrentType() != type)
            ShowTab(type);
        // StartDraw takes its kind from the current tab, so the tab has to be switched back before
        // this call.
        StartDraw();
    });
}

// The shared end of the cash and the video paths. With one item locked there is nothing to choose
// between, so it is unlocked within this call and `_isDrawing` is never set.
void CosmeticShop::StartDraw() {
    const CosmeticType type = CurrentType();
    CosmeticShopHelper* helper = cosmeticShopHelper.Get();
    if (!helper || _isDrawing)
        return;
    const std::vector<int> locked = helper->GetLocked(type);
    if (locked.empty())
        return;
    if (locked.size() == 1) {
        Unlock(type, locked.front());
        return;
    }
    // Raised before the routine starts, so a tap during the roulette's first wait is already
    // refused.
    _isDrawing = true;
    StartRoutine(Roulette(type));
}

// The kind is a parameter, so switching tabs during the roulette does not change what is drawn.
// The locked ids and the cells are copied before the first wait, and the whole run works on these
// copies.
engine::Routine CosmeticShop::Roulette(CosmeticType type) {
    CosmeticShopHelper* helper = cosmeticShopHelper.Get();
    const std::vector<int> locked = helper ? helper->GetLocked(type) : std::vector<int>{};
    const std::vector<engine::Ref<StoreItem>> items = ItemsOf(type);
    auto itemAt = [&items](int id) -> StoreItem* {
        return id >= 0 && id < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(id)].Get()
                                                              : nullptr;
    };
    for (int step = 0; step < RouletteSteps && !locked.empty(); ++step) {
        // The lights go round the locked ids in order. With ids 1, 4 and 5 locked, the ten steps
        // end on step 9, and 9 % 3 = 0 lights id 1; the winner is drawn separately below.
        const int id = locked[static_cast<std::size_t>(step) % locked.size()];
        if (StoreItem* item = itemAt(id))
            item->SetHighlight(true);
        co_await engine::WaitForSeconds{RouletteStepSeconds};
        // The cell is looked up again after the wait, because the reference may have become empty
        // meanwhile.
        if (StoreItem* item = itemAt(id))
            item->SetHighlight(false);
    }
    // Lowered before the early exit, so that both ways out of the routine allow the next draw.
    _isDrawing = false;
    if (locked.empty())
        co_return;
    const int n = static_cast<int>(locked.size());
    // The clamp keeps the index between 0 and n - 1 even when a fixed roll returns something else:
    // with n = 3, a roll of 7 picks index 2. n is at least 1 here.
    const int r = std::clamp(_roll ? _roll(n) : engine::Random::Range(0, n), 0, n - 1);
    Unlock(type, locked[static_cast<std::size_t>(r)]);
}

// Gives an item and puts it on, cells first and then the store. An id without a cell is still
// saved as owned and selected, so the store does not depend on the grid having been built.
void CosmeticShop::Unlock(CosmeticType type, int id) {
    CosmeticShopHelper* helper = cosmeticShopHelper.Get();
    if (!helper)
        return;
    std::vector<engine::Ref<StoreItem>>& items = ItemsOf(type);
    for (const engine::Ref<StoreItem>& item : items)
        if (item)
            item->Deselect();
    if (id >= 0 && id < static_cast<int>(items.size()))
        if (StoreItem* item = items[static_cast<std::size_t>(id)].Get()) {
            item->SetUnlocked();
            item->SetSelected();
        }
    // Ownership is saved before UpdateButtons and the transaction below, as both count the locked
    // items from the store. Saved later, the last item of a kind would leave the draw buttons
    // enabled.
    helper->SetUnlocked(type, id);
    helper->SetLastSelected(type, id);
    UpdateButtons();
    const bool money = type == CosmeticType::money;
    // Reports one item gained and the number now owned, worked out as six minus those still
    // locked: with two left locked it gives 4. This relies on ItemsOfAKind being the size of the
    // kind's catalogue.
    Tracker::TrackTransaction(
        money ? TransactionCategory::money_items : TransactionCategory::environment_items, engine::Decimal(1),
        engine::Decimal(ItemsOfAKind - static_cast<int>(helper->GetLocked(type).size())),
        money ? TransactionSourceCategory::UnlockRandomCurrency_Money_WithCash
              : TransactionSourceCategory::UnlockRandomCurrency_Environment_WithCash);
}
