// The automated player's cosmetics shop step.
#include "game/level/AutoPlayCosmetics.h"

#include "game/level/ApplicationManager.h"
#include "game/level/GameController.h"
#include "game/progression/CosmeticShop.h"
#include "game/progression/CosmeticShopHelper.h"
#include "game/progression/ShopTab.h"
#include "game/services/AdsAPI.h"
#include "game/ui/SideButton.h"
#include "game/ui/UIController.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"

namespace {

// Chooses one lobby action per call for the cosmetics shop: open it, change tab, draw, close it or
// wait. It keeps no state of its own and judges from the shop's state, the locked skins, the
// balance and the video each time, so a draw that can no longer be had leads on to the other tab
// or to closing.
LobbyAction Wait() {
    return {LobbyAction::Kind::Wait, {}};
}

// An element that is missing or has no tap point yet counts as not ready, so the step waits for
// it.
LobbyAction TapOrWait(const engine::Component* element) {
    if (!element)
        return Wait();
    if (const std::optional<engine::Vector2> point = UiTapPoint(*element))
        return {LobbyAction::Kind::Tap, *point};
    return Wait();
}

// Whether the chosen draw can be had on the tab of `type`: something locked, and the cash or a video.
bool CanDraw(const CosmeticShop& shop, const CosmeticShopHelper& helper, CosmeticType type, bool withCash) {
    if (helper.GetLocked(type).empty())
        return false;
    // A video draw costs no cash, so the balance does not matter here.
    if (!withCash)
        return AdsAPI::CanRequestRewardedVideo();
    const int cost = type == CosmeticType::money ? shop.UnlockCostMoney : shop.UnlockCostEnv;
    return ApplicationManager::CurrentMoney() >= engine::Decimal(cost);
}

} // namespace

LobbyAction CosmeticShopStep(const AutoPlayChoices& choices) {
    auto* controller = engine::World::Get().FindObjectOfType<GameController>();
    UIController* ui = controller ? controller->uiController.Get() : nullptr;
    CosmeticShop* shop = ui ? ui->cosmeticShop.Get() : nullptr;
    CosmeticShopHelper* helper = shop ? shop->cosmeticShopHelper.Get() : nullptr;
    if (!shop || !helper)
        return {};
    const bool open = shop->IsOpen();
    // The card sliding, a draw or a video under way: wait for it to settle.
    if (open && (shop->IsDrawing() || AdsAPI::IsRewardedVideoPending() ||
                 (shop->shop && engine::tween::IsTweening(shop->shop->GetSceneObject()))))
        return Wait();
    const bool skip = choices.Is("shop", "skip");
    const bool withCash = choices.Is("shop", "cash");
    // With shop=skip both flags stay false, so a closed shop is left alone and an open one runs
    // down to the close button.
    const bool money = !skip && CanDraw(*shop, *helper, CosmeticType::money, withCash);
    const bool background = !skip && CanDraw(*shop, *helper, CosmeticType::environment, withCash);
    if (!open) {
        if (!money && !background)
            return {};
        SideButton* button = ui->cosmeticsShopButton.Get();
        if (!button || engine::tween::IsTweening(button->GetSceneObject()))
            return Wait();
        return TapOrWait(button);
    }
    // Relies on the tab numbers matching the values of CosmeticType.
    const auto tab = static_cast<CosmeticType>(shop->selectedTab);
    engine::Button* draw = (withCash ? shop->openNow : shop->unlockRandom).Get();
    if (tab == CosmeticType::money && money)
        return TapOrWait(draw);
    // Reached on the money tab only when it has nothing left to draw, or on the background tab,
    // which is then used up before money. Starting on the money tab the order is money,
    // background, close; starting on the background tab it is background, money, close.
    if (background) {
        if (tab == CosmeticType::environment)
            return TapOrWait(draw);
        return TapOrWait(shop->environmentTab.Get());
    }
    // Only the background tab can get here with money still to draw, since the money tab has
    // answered above.
    if (money)
        return TapOrWait(shop->moneyTab.Get());
    // Nothing more to draw: close the shop.
    return TapOrWait(shop->closeButton.Get());
}
