// ChestPanel: the chest room, opened by the level's end when three keys are held. Nine chests pop in; each
// key opens one (its reward drawn then, shown and handed to onChestOpened); once the keys are used a
// rewarded video offers more keys, once per showing, up to the nine chests; the skip button ("No, thanks",
// "OK" after the video's keys) appears 3 s after the last chest's entrance and closes the room.
//
// Contracts of one showing: onChestOpened once per opened chest, in the frame of the tap; onRewardedWatch
// at most once, when the video was watched; onClose once, from the skip button; Close (the level flow's
// answer) reports a passed video offer and fades the room out. A video result arriving after the room is
// gone is dropped. An opened chest refuses taps, and so does every chest while no key is in hand.
#pragma once

#include "game/progression/ChestReward.h"
#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Tween.h"

#include <functional>
#include <string>
#include <vector>

class Chest;
class ChestKey;
class UIMoneyPool;

namespace engine {
class Button;
class CanvasGroup;
class Label;
class SceneObject;
class Transform;
} // namespace engine

class ChestPanel : public engine::Component {
public:
    using Callback = std::function<void()>;

    static constexpr int ChestCount = 9;
    static constexpr int FirstKeys = 3;
    static constexpr float EntranceInterval = 0.05f;
    static constexpr float SkipDelay = 3.0f;
    static constexpr float MoneyTextDelay = 1.0f;
    static constexpr float FadeSeconds = 0.25f;
    inline static const engine::Color _activeColor{0.97f, 0.84f, 0.28f, 1};
    inline static const engine::Color _passiveColor{0.8f, 0.8f, 0.8f, 1};

    // Builds one closed chest under `parent` (the grid).
    using ChestTemplate = std::function<Chest&(engine::Transform& parent)>;

    // Scene-wired.
    ChestTemplate chestTemplate;
    engine::Ref<engine::SceneObject> chestGrid;
    // Where the chests stand in the grid, row by row from the top left: the distance between two cells.
    engine::Vector2 cellSpacing{300, 300};
    engine::Ref<ChestKey> chestKey;
    engine::Ref<engine::Label> keyText;
    engine::Ref<UIMoneyPool> uiMoneyPool;
    engine::Ref<engine::Button> rewardedButton;
    engine::Ref<engine::Button> skipButton;
    engine::Ref<engine::Label> moneyText;
    engine::Ref<engine::Label> skipText;
    engine::Ref<engine::Label> getMoreKeysText;
    engine::Ref<engine::CanvasGroup> fadeGroup;
    // Draws the next chest's reward (the level's chest pools).
    std::function<ChestReward()> chestHelper;
    // The picture of a won skin whose reward carries none.
    std::function<engine::Sprite(const ChestReward&)> pictureOf;
    // The balance shown when the room opens.
    std::function<engine::Decimal()> balance;

    // A negative amount counts as 0: no video is offered.
    void Show(int rewardedVideoKeyAmount, std::function<void(const ChestReward&)> onChestOpened,
              Callback onClose, Callback onRewardedWatch);
    // Bound to the buttons.
    void HandleCloseTap();
    void HandleRewardedTap();
    // A chest was tapped.
    void OnClick(Chest& chest);
    void Close();

    // [SECTION] What the room shows (the automated player and tests read it)
    int KeysInHand() const { return _keyCount; }
    int OpenedChests() const { return _totalOpenedChests; }
    int EarnedKeys() const { return _totalEarnedKeys; }
    bool IsRewardedWatched() const { return isRewardedWatched; }
    bool IsShowing() const { return _showing; }
    // Every chest has popped in.
    bool HasEntered() const;
    const std::vector<engine::Ref<Chest>>& Chests() const { return _chests; }
    // The rewards of the chests opened in this showing, in the order they were opened.
    const std::vector<ChestReward>& OpenedRewards() const { return _openedRewards; }
    const engine::Decimal& TotalMoney() const { return totalMoney; }

private:
    void CreateChests();
    void WriteGetMoreKeysText();
    // Keys a video would bring now: min(amount, 9 − opened − in hand).
    int KeysOnOffer() const;
    void OnKeysUsedUp();
    void OnRewardedSucceed();
    void ShowKeyCount();

    std::vector<engine::Ref<Chest>> _chests;
    std::vector<ChestReward> _openedRewards;
    int _keyCount = FirstKeys;
    bool isRewardedWatched = false;
    engine::Decimal totalMoney;
    std::function<void(const ChestReward&)> _onChestOpened;
    Callback _onClose;
    Callback _onRewardedWatch;
    int _rewardedVideoKeyAmount = 0;
    int _totalOpenedChests = 0;
    int _totalEarnedKeys = FirstKeys;
    bool _showing = false;
    bool _closed = false;
    engine::Sequence _entrances;
};
