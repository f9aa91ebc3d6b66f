// The automated player's choices in the town, made through taps on the town's buttons.
#include "game/town/TownAutoPlayer.h"

#include "game/level/AutoPlayer.h"
#include "game/services/AdsAPI.h"
#include "game/town/ConfigAPI.h"
#include "game/town/GemWallet.h"
#include "game/town/IncomeManager.h"
#include "game/town/PlotOwnershipManager.h"
#include "game/town/ReturnIncomeCalculator.h"
#include "game/town/UpgradableObject.h"
#include "game/town/UpgradeStorage.h"
#include "game/ui/FadeInOutBehaviour.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Input.h"
#include "platform/ui/UiRect.h"

#include <fmt/format.h>
#include <limits>

// Plays one visit to the town as a chain of single taps. Update waits until input is idle, the
// pause is over, no video is pending and the blackout is gone, then Act makes one choice: collect,
// else upgrade, else close. A tap sets _waiting, which makes Update take a fresh pause once the
// tap has played out. Nothing is planned ahead, since each choice reads the screen, the gems and
// the levels again. _closed ends the chain for good.
void TownAutoPlayer::Start() {
    _startGems = GemWallet::GetGemCount();
    _nextLook = engine::Time::GameTime() + FirstLook;
}

// Puts the balance noted in Start beside the present one; a missing income manager or calculator
// counts as 0.
std::string TownAutoPlayer::VisitLine() const {
    const int income = incomeManager ? incomeManager->GetHourlyIncome() : 0;
    const int collected = returnIncomeCalculator ? returnIncomeCalculator->GetCollected() : 0;
    return fmt::format("town: gems {} \u2192 {}, {}/h, levels {}/{}/{}, collected {}", _startGems,
                       GemWallet::GetGemCount(), income,
                       UpgradeStorage::GetCurrentLevel(TownUpgradeType::Building),
                       UpgradeStorage::GetCurrentLevel(TownUpgradeType::Income),
                       UpgradeStorage::GetCurrentLevel(TownUpgradeType::Landscape), collected);
}

void TownAutoPlayer::Update() {
    if (_closed || !engine::Input::IsIdle())
        return;
    if (_waiting) {
        // The last tap has played out; let the screen settle before looking again.
        _waiting = false;
        _nextLook = engine::Time::GameTime() + _random.Range(ThinkMin, ThinkMax);
        return;
    }
    // A pending video holds the next choice back. Collect relies on this: when it runs again after
    // asking for a video, a screen still uncollected means the video did not pay.
    if (engine::Time::GameTime() < _nextLook || AdsAPI::IsRewardedVideoPending())
        return;
    if (blackout && blackout->IsShown())
        return;
    Act();
}

void TownAutoPlayer::Act() {
    // The order matters: the idle income is collected before upgrades are priced against the
    // balance. The first step that taps ends the turn, so at most one tap is scheduled at a time.
    if (Collect() || UpgradeSomething())
        return;
    Close();
}

void TownAutoPlayer::Tap(engine::UiRect& button) {
    // The tap lands in the middle of the button as it is on screen now: x 100 with width 60 gives
    // 130.
    const engine::Rect area = button.ScreenRect();
    engine::Input::ScheduleTap({area.x + area.width / 2, area.y + area.height / 2}, TapHold,
                               _random.Range(ThinkMin, ThinkMax));
    _waiting = true;
}

// The return screen, while it is up: the video when chosen and possible, else the plain collection.
bool TownAutoPlayer::Collect() {
    ReturnIncomeCalculator* calculator = returnIncomeCalculator.Get();
    if (!calculator || calculator->IsCollected() || !calculator->returnScreen ||
        !calculator->returnScreen->ActiveInHierarchy())
        return false;
    // A video asked for that came back without paying failed: the plain button next.
    if (_videoAsked)
        _videoFailed = true;
    // _videoFailed is never cleared, so after one failure the plain button is used for the rest of
    // the visit.
    const bool video = CurrentAutoPlayChoices().Is("town-collect", "video") && !_videoFailed &&
                       AdsAPI::IsRewardedVideoAvailable() && collectVideoButton;
    engine::UiRect* button = video ? collectVideoButton.Get() : collectButton.Get();
    // Without the button nothing is tapped, and Act moves on to the upgrades instead of waiting
    // here.
    if (!button)
        return false;
    _videoAsked = video;
    Tap(*button);
    return true;
}

bool TownAutoPlayer::UpgradeSomething() {
    const std::string_view choice = CurrentAutoPlayChoices().Get("town-upgrade");
    if (choice == "none")
        return false;
    // Until the plot is owned, buying it is the only purchase tried; with the buy button absent or
    // hidden the visit goes on to closing.
    if (!PlotOwnershipManager::OwnsPlot()) {
        if (!buyButton || !buyButton->GetSceneObject().ActiveInHierarchy())
            return false;
        Tap(*buyButton);
        return true;
    }
    // The cheapest upgrade the gems pay for; with videos, else the first one offered for a video.
    int cheapest = -1, free = -1;
    int cheapestCost = std::numeric_limits<int>::max();
    // The two lists are paired by index, so the loop stops at the end of the shorter one.
    for (std::size_t i = 0; i < upgradables.size() && i < upgradeButtons.size(); ++i) {
        UpgradableObject* upgradable = upgradables[i].Get();
        engine::UiRect* button = upgradeButtons[i].Get();
        if (!upgradable || !button || !button->GetSceneObject().ActiveInHierarchy() ||
            upgradable->IsMaxLevel())
            continue;
        const int price = upgradable->configAPI
                              ? upgradable->configAPI->GetUpgradeCost(upgradable->townUpgradeType,
                                                                      upgradable->GetCurrentLevel())
                              : 0;
        // Both picks keep the earlier entry on a tie. With 40 gems and prices 50, 30 and 30, free
        // becomes 0 and cheapest becomes 1, because the second 30 is not below the first.
        if (price > GemWallet::GetGemCount()) {
            if (free < 0)
                free = static_cast<int>(i);
        } else if (price < cheapestCost) {
            cheapestCost = price;
            cheapest = static_cast<int>(i);
        }
    }
    if (cheapest >= 0) {
        Tap(*upgradeButtons[static_cast<std::size_t>(cheapest)]);
        return true;
    }
    // Reached only when no upgrade can be paid for with gems. The counter goes up with the tap,
    // whatever the video then does, so videos that keep failing cannot keep the visit open
    // endlessly.
    if (choice == "video" && free >= 0 && AdsAPI::IsRewardedVideoAvailable() &&
        _videoUpgrades < MostVideoUpgrades) {
        ++_videoUpgrades;
        Tap(*upgradeButtons[static_cast<std::size_t>(free)]);
        return true;
    }
    return false;
}

void TownAutoPlayer::Close() {
    if (!closeButton)
        return;
    // Composed before the closing tap, while the town's managers can still be asked.
    const std::string line = VisitLine();
    if (print)
        print(line);
    else
        PrintAutoPlayLine(line);
    // From here Update returns at once, so the line is printed once and no further tap follows the
    // closing one.
    _closed = true;
    Tap(*closeButton);
}
