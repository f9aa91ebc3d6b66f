// CosmeticShop: the cosmetics shop — a card that slides up over the main menu with three tabs (money skins,
// backgrounds, drawers), a 3 × 2 grid of the tab's items, and two draws of a random locked item of the tab:
// "Open now" for cash, "Unlock random" for a rewarded video. Drawers are only chosen, never drawn.
//
// A draw with several items locked runs a roulette (ten lights 0.1 s apart over the locked items), then the
// winner — drawn uniformly, whatever light the roulette stopped on — is owned and put on. With one item
// locked it is given at once. While a draw runs neither button starts another. Cash is taken only when a
// draw can start. The main menu's Skin button glints while a cash draw is affordable.
//
// Costs: "cost_cosmetics_money" and "cost_cosmetics_environment" (1000 by default; a negative cost would pay
// the player for a draw, so it is taken as 1000 with a warning).
//
// [SECTION] index: timings, scene references, state, operations, draws.
#pragma once

#include "game/progression/CosmeticType.h"
#include "game/progression/ShopConfig.h"
#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

#include <functional>
#include <vector>

class CosmeticShopHelper;
class ShineEffect;
class ShopTab;
class StoreItem;

namespace engine {
class Button;
class Label;
class UiRect;
} // namespace engine

class CosmeticShop : public engine::Component {
public:
    // [SECTION] Timings
    static constexpr float OpenY = -380.0f;
    static constexpr float ClosedY = -1500.0f;
    static constexpr float SlideDuration = 0.5f;
    static constexpr int RouletteSteps = 10;
    static constexpr float RouletteStepSeconds = 0.1f;
    static constexpr int DefaultCost = 1000;
    static constexpr int ItemsOfAKind = 6;

    // [SECTION] Scene-wired
    engine::Event<> onMadePurchase;
    engine::Event<> onClose;
    engine::Event<> onClosing;
    // The main menu's Skin button (its glint is a ShineEffect in its branch).
    engine::Ref<engine::SceneObject> shopButton;
    engine::Ref<engine::Button> openNow;
    engine::Ref<engine::Button> unlockRandom;
    engine::Ref<engine::Button> closeButton;
    std::vector<engine::Ref<ShopTab>> moneyTabs;
    std::vector<engine::Ref<ShopTab>> environmentTabs;
    engine::Ref<ShopTab> registerTab;
    // The shop's screen (a dim back under the card), shown while the shop is open, and the sliding card in
    // it. This component's own object stays active, so a draw still running when the shop closes finishes.
    engine::Ref<engine::SceneObject> screen;
    engine::Ref<engine::UiRect> shop;
    engine::Ref<engine::SceneObject> moneyParent;
    engine::Ref<engine::SceneObject> environmentParent;
    engine::Ref<engine::SceneObject> registerParent;
    // Builds one grid cell under a container: the template of the grid's items.
    std::function<StoreItem&(engine::Transform& parent)> shopItemTemplate;
    engine::Ref<CosmeticShopHelper> cosmeticShopHelper;
    engine::Ref<engine::Label> costText;
    engine::Ref<engine::Label> openNowLabel;
    engine::Ref<engine::Label> unlockRandomLabel;
    // Shown on the drawer tab in place of the draw buttons.
    engine::Ref<engine::SceneObject> registerDescription;
    engine::Ref<engine::SceneObject> twoTabParent;
    engine::Ref<engine::SceneObject> threeTabParent;

    // [SECTION] State
    engine::Ref<ShopTab> moneyTab;
    engine::Ref<ShopTab> environmentTab;
    engine::Ref<ShineEffect> shopButtonShine;
    std::vector<engine::Ref<StoreItem>> moneyItems;
    std::vector<engine::Ref<StoreItem>> environmentItems;
    std::vector<engine::Ref<StoreItem>> registerItems;
    int UnlockCostMoney = DefaultCost;
    int UnlockCostEnv = DefaultCost;
    // A CosmeticType value: the tab shown.
    int selectedTab = static_cast<int>(CosmeticType::money);

    // [SECTION] Operations
    // Reads the costs, builds the grid, writes the cost and sets the Skin button's glint. Once per scene.
    void Initialize();
    // Opens the shop on the tab of `type` (`undefined`: the tab shown last).
    void Render(int cumulativeLevel, CosmeticType type);
    // After items were given outside the shop: every owned item shown owned, one selected per kind.
    void RefreshItems();
    // Closes the shop (the close button).
    void MoveOutside();
    bool IsOpen() const;
    void HandleOpenNowClick();
    void HandleRewardedClick();
    void OnMoneyTabClick();
    void OnEnvironmentTabClick();
    void OnRegisterTabClick();
    // Whether a draw (the roulette included) is running.
    bool IsDrawing() const { return _isDrawing; }

    // The winner of a draw among n locked items (uniform; tests fix it).
    void SetRoll(std::function<int(int)> roll) { _roll = std::move(roll); }

protected:
    void Awake() override;

private:
    void TakeTabs();
    engine::SceneObject& Screen() const { return screen ? *screen : GetSceneObject(); }
    CosmeticType CurrentType() const { return static_cast<CosmeticType>(selectedTab); }
    std::vector<engine::Ref<StoreItem>>& ItemsOf(CosmeticType type);
    void CreateGrid();
    void ShowTab(CosmeticType type);
    void UpdateCostText();
    void UpdateButtons();
    void UpdateShopButtonShine();
    int CostOf(CosmeticType type) const;
    void HandleItemClick(StoreItem& item);
    void StartDraw();
    engine::Routine Roulette(CosmeticType type);
    void Unlock(CosmeticType type, int id);

    bool _isDrawing = false;
    bool _initialized = false;
    bool _closing = false;
    std::function<int(int)> _roll;
};
