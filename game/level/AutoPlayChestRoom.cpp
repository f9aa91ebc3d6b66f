// The automated player's chest-room play.
#include "game/level/AutoPlayChestRoom.h"

#include "game/level/AutoPlayChoices.h"
#include "game/progression/Chest.h"
#include "game/progression/ChestPanel.h"
#include "game/services/AdsAPI.h"
#include "game/ui/UIController.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

#include <fmt/format.h>

// Picks the automated player's next tap in the chest room and puts the collected rewards into
// text. FindChestRoomTap answers at most one tap per call and remembers nothing: it goes by the
// keys, chests and buttons as they are at that moment.
bool ChestRoomShowing(UIController& ui) {
    ChestPanel* room = ui.chestPanel.Get();
    return room && room->IsShowing() && room->GetSceneObject().ActiveInHierarchy();
}

std::optional<PanelTap> FindChestRoomTap(UIController& ui, const AutoPlayChoices& choices) {
    if (!ChestRoomShowing(ui))
        return std::nullopt;
    ChestPanel& room = *ui.chestPanel;
    // A room without a fade group counts as faded in. The limit lies just under 1 so that a fade
    // ending slightly short through float rounding still passes.
    if ((room.fadeGroup && room.fadeGroup->alpha < 0.999f) || !room.HasEntered() ||
        AdsAPI::IsRewardedVideoPending())
        return std::nullopt;
    if (room.KeysInHand() > 0) {
        for (const auto& chest : room.Chests())
            if (chest && !chest->IsOpen())
                if (auto point = TappableButtonPoint(engine::Ref<engine::Button>(chest->GetButton())))
                    return PanelTap{*point, "chest"};
        // Keys are left but no chest can be tapped yet. Going on from here could reach the skip
        // button with those keys unused.
        return std::nullopt;
    }
    // Once the video was watched, or when none can be had, this falls through to the skip button,
    // so the room is left in the end.
    if (choices.Is("chest", "video") && !room.IsRewardedWatched() && AdsAPI::CanRequestRewardedVideo())
        if (auto point = TappableButtonPoint(room.rewardedButton))
            return PanelTap{*point, "chest keys video"};
    if (auto point = TappableButtonPoint(room.skipButton))
        return PanelTap{*point, "chest room skip"};
    return std::nullopt;
}

std::vector<ChestReward> ChestRoomRewards(UIController& ui) {
    if (ChestPanel* room = ui.chestPanel.Get())
        return room->OpenedRewards();
    return {};
}

// The key part and the chest part are independent: a level can have a key and no chests, and
// without a key the text starts at ", chests".
std::string FormatChestLinePart(std::optional<int> keys, const std::vector<ChestReward>& rewards) {
    std::string part = keys ? fmt::format(", key {}/3", *keys) : std::string();
    if (rewards.empty())
        return part;
    part += ", chests";
    // Parts follow the order of the rewards: money 50 and then floor 4 add " +50 floor 4".
    for (const ChestReward& reward : rewards) {
        switch (reward.type) {
        case RewardType::MoneyIncome:
            part += fmt::format(" +{}", reward.value);
            break;
        case RewardType::MoneyTexture:
            part += fmt::format(" banknotes {}", reward.value);
            break;
        case RewardType::EnvironmentTexture:
            part += fmt::format(" floor {}", reward.value);
            break;
        case RewardType::CashRegister:
            part += fmt::format(" drawer {}", reward.value);
            break;
        }
    }
    return part;
}
