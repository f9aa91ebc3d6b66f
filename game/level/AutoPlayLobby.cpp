// The lobby steps of the automated player.
#include "game/level/AutoPlayLobby.h"

#include "game/level/AutoPlayCosmetics.h"
#include "game/level/AutoPlayDaily.h"
#include "game/level/AutoPlayEvents.h"
#include "game/level/GameController.h"
#include "game/progression/CareerUpgradeProcessor.h"
#include "game/progression/NewStorePanel.h"
#include "game/progression/UpgradeStore.h"
#include "game/progression/UpgradeStoreButton.h"
#include "game/ui/FadeInOutBehaviour.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/UIController.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiRect.h"

#include <functional>
#include <vector>

namespace {

using LobbyStep = std::function<LobbyAction(const AutoPlayChoices&)>;

// career=buy: buy ranks while the button is enabled, closing each rank's popup with OK.
LobbyAction CareerStep(const AutoPlayChoices& choices) {
    auto* career = engine::World::Get().FindObjectOfType<CareerUpgradeProcessor>();
    if (!career)
        return {};
    // A popup open (fading in or out, or waiting for OK) is dealt with whatever the choice.
    if (CareerUpgradePopupView* popup = career->CareerUpgradePopupView.Get(); popup && popup->IsShown())
        return TapAt(IsFullyShown(*popup) && popup->OKButton ? UiTapPoint(*popup->OKButton) : std::nullopt);
    if (!choices.Is("career", "buy"))
        return {};
    CareerUpgradeButtonView* button = career->UpgradeButtonView.Get();
    auto* fade = button ? button->GetComponent<FadeInOutBehaviour>() : nullptr;
    if (!button || !fade || !button->Button || !button->Button->interactable || !fade->IsShown())
        return {};
    // Fading in: wait for it.
    return TapAt(IsFullyShown(*fade) ? UiTapPoint(*button->Button) : std::nullopt);
}

// upgrade=buy|cash|skip: tap the store upgrade button while it answers (cash: only when the balance pays
// for it, not a video), and close the panel that follows each upgrade.
LobbyAction StoreUpgradeStep(const AutoPlayChoices& choices) {
    auto* controller = engine::World::Get().FindObjectOfType<GameController>();
    UIController* ui = controller ? controller->uiController.Get() : nullptr;
    if (!controller || !ui)
        return {};
    if (controller->IsUpgradingStore()) {
        // The video, the new objects' puffs, then the panel: close it once it answers.
        NewStorePanel* panel = ui->newStorePanel.Get();
        if (panel && panel->GetSceneObject().ActiveInHierarchy() && panel->nextButton &&
            panel->nextButton->interactable && panel->canvasGroup && panel->canvasGroup->alpha >= 1)
            return TapAt(UiTapPoint(*panel->nextButton));
        return {LobbyAction::Kind::Wait, {}};
    }
    if (choices.Is("upgrade", "skip"))
        return {};
    UpgradeStore* store = ui->upgradeStore.Get();
    UpgradeStoreButton* button = store ? store->upgradeButton.Get() : nullptr;
    FadeInOutBehaviour* fade = ui->upgradeStoreButton.Get();
    if (!store || !button || !button->button || !button->isEnabled || !store->HasTapHandler() || !fade ||
        !fade->IsShown())
        return {};
    if (choices.Is("upgrade", "cash") && store->IsRewardedVideoOffered())
        return {};
    // The tap-to-play area is still locked from the last upgrade, or the button is fading in: wait.
    if (!IsFullyShown(*fade) || (ui->TapToPlayClick && !ui->TapToPlayClick->interactable))
        return {LobbyAction::Kind::Wait, {}};
    return TapAt(UiTapPoint(*button->button));
}

// A panel the player opened from the menu (the settings, by a stray tap on the gear) covers the menu:
// closed first, whatever the choices, once it answers.
LobbyAction OpenedPanelStep(const AutoPlayChoices&) {
    auto* controller = engine::World::Get().FindObjectOfType<GameController>();
    UIController* ui = controller ? controller->uiController.Get() : nullptr;
    SettingsPanel* settings = ui ? ui->settingsPanel.Get() : nullptr;
    if (!settings || !settings->IsShown())
        return {};
    return TapAt(IsFullyShown(*settings) && settings->exitButton ? UiTapPoint(*settings->exitButton)
                                                                 : std::nullopt);
}

// In the order they are taken.
const std::vector<LobbyStep>& Steps() {
    static const std::vector<LobbyStep> steps{OpenedPanelStep,   StoreUpgradeStep, CareerStep,
                                              AutoPlayDailyStep, EventClaimStep,   CosmeticShopStep};
    return steps;
}

} // namespace

LobbyAction TapAt(std::optional<engine::Vector2> point) {
    if (!point)
        return {LobbyAction::Kind::Wait, {}};
    return {LobbyAction::Kind::Tap, *point};
}

bool IsFullyShown(FadeInOutBehaviour& panel) {
    return panel.IsShown() && panel.GetSceneObject().ActiveInHierarchy() && panel.Group().interactable &&
           panel.Group().alpha >= 1;
}

std::optional<engine::Vector2> UiTapPoint(const engine::Component& element) {
    auto* rect = element.GetComponent<engine::UiRect>();
    if (!rect || !element.IsActiveAndEnabled())
        return std::nullopt;
    const engine::Rect area = rect->ScreenRect();
    const engine::Vector2 centre{area.x + area.width / 2, area.y + area.height / 2};
    engine::Graphic* top = engine::UiInput::Raycast(centre);
    if (!top || !top->GetTransform().IsChildOf(element.GetTransform()))
        return std::nullopt;
    return centre;
}

LobbyAction NextLobbyAction(const AutoPlayChoices& choices) {
    for (const LobbyStep& step : Steps())
        if (LobbyAction action = step(choices); action.kind != LobbyAction::Kind::Done)
            return action;
    return {};
}
