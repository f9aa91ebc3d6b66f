// The VIP offer as the automated player answers it.
#include "game/level/AutoPlayVip.h"

#include "game/level/AutoPlayLobby.h"
#include "game/modes/VIPCustomerPanel.h"
#include "game/services/AdsAPI.h"
#include "game/ui/UIController.h"
#include "platform/engine/SceneObject.h"

// Answers a VIP offer with a single tap, once the panel is on screen and its options are live.
// Accepting needs both the choice and a video to be had; in all other cases, including when no
// choice is given, the customer is rejected.
std::optional<engine::Vector2> AutoPlayVIPOfferTap(UIController& ui, const AutoPlayChoices& choices) {
    VIPCustomerPanel* panel = ui.vipCustomerPanel.Get();
    if (!panel || !panel->GetSceneObject().ActiveInHierarchy() || !panel->AreOptionsLive())
        return std::nullopt;
    const bool serve = choices.Is("vip", "accept") && AdsAPI::CanRequestRewardedVideo();
    const engine::Ref<engine::Button>& button = serve ? panel->AcceptButton : panel->RejectButton;
    return button ? UiTapPoint(*button) : std::nullopt;
}
