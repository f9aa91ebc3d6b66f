// The chest room.
#include "game/progression/ChestPanel.h"

#include "game/money/UIMoneyPool.h"
#include "game/progression/Chest.h"
#include "game/progression/ChestKey.h"
#include "game/services/AdsAPI.h"
#include "game/services/AudioController.h"
#include "game/services/Localiser.h"
#include "game/services/Tracker.h"
#include "game/ui/HapticFeedback.h"
#include "game/ui/PanelFade.h"
#include "platform/base/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTweens.h"

#include <algorithm>

namespace {

// Runs one visit to the chest room, from Show to Close. Show resets the counters and builds the
// chests; each tap reaches OnClick, which spends a key, draws a reward, opens the chest and
// reports it. The last key leads to OnKeysUsedUp, which may offer a video, and OnRewardedSucceed
// refills the keys from it. _keyCount, _totalOpenedChests and isRewardedWatched together decide
// what can still be opened or offered, and _closed stops late taps and callbacks.
std::string Amount(const engine::Decimal& value) {
    return FormatText("{0:0.00}", {value});
}

} // namespace

void ChestPanel::Show(int rewardedVideoKeyAmount, std::function<void(const ChestReward&)> onChestOpened,
                      Callback onClose, Callback onRewardedWatch) {
    if (rewardedVideoKeyAmount < 0) {
        engine::Log::Warning("\"chest_rv_key_number\" is {}, below 0; the chest room offers no video",
                             rewardedVideoKeyAmount);
        rewardedVideoKeyAmount = 0;
    }
    _onChestOpened = std::move(onChestOpened);
    _onClose = std::move(onClose);
    _onRewardedWatch = std::move(onRewardedWatch);
    _rewardedVideoKeyAmount = rewardedVideoKeyAmount;
    isRewardedWatched = false;
    _totalEarnedKeys = FirstKeys;
    _totalOpenedChests = 0;
    _keyCount = FirstKeys;
    _openedRewards.clear();
    _showing = true;
    _closed = false;

    PanelFade::Prepare(fadeGroup.Get());
    GetSceneObject().SetActive(true);
    // The balance is read once here; after that the shown total grows by the cash won in the room.
    totalMoney = balance ? balance() : engine::Decimal::Zero();
    if (moneyText)
        moneyText->text = Amount(totalMoney);
    if (chestKey)
        chestKey->Enable();
    if (keyText)
        keyText->color = _activeColor;
    ShowKeyCount();
    WriteGetMoreKeysText();
    if (skipText)
        skipText->text = Localiser::Get(LocalisationKey::CHEST_POPUP_REJECT);
    if (skipButton)
        skipButton->GetSceneObject().SetActive(false);
    // The video is offered once the first three keys are used; with nothing to offer it stays away.
    if (rewardedButton) {
        rewardedButton->interactable = false;
        rewardedButton->GetSceneObject().SetActive(_rewardedVideoKeyAmount > 0);
    }
    CreateChests();
    if (fadeGroup)
        engine::tween::Fade(*fadeGroup, 1, FadeSeconds);
    Tracker::TrackChestScreen();
}

void ChestPanel::CreateChests() {
    // Chests of an earlier showing are destroyed first, as an opened chest cannot be closed again.
    for (auto& chest : _chests)
        if (chest)
            engine::World::Get().Destroy(chest->GetSceneObject());
    _chests.clear();
    _entrances.Kill();
    if (!chestTemplate || !chestGrid)
        return;

    _entrances = engine::tween::CreateSequence(*this);
    for (int i = 0; i < ChestCount; ++i) {
        Chest& chest = chestTemplate(chestGrid->GetTransform());
        // Cells are counted from the centre of a three-column grid: i = 0 gives column -1 and row
        // -1, i = 4 the middle. The row is negated below so that row -1 ends up on top.
        const float column = static_cast<float>(i % 3 - 1), row = static_cast<float>(i / 3 - 1);
        if (auto* rect = chest.GetSceneObject().GetComponent<engine::UiRect>())
            rect->SetAnchoredPosition({column * cellSpacing.x, -row * cellSpacing.y});
        chest.GetTransform().SetLocalScale(
            {Chest::EntranceScale, Chest::EntranceScale, Chest::EntranceScale});
        chest.onClick = [this](Chest& tapped) { OnClick(tapped); };
        engine::Ref<Chest> ref = chest;
        _chests.push_back(ref);
        if (i > 0)
            _entrances.AppendInterval(EntranceInterval);
        // Holds a reference and checks it, because the chest may be gone by the time its turn
        // comes.
        _entrances.AppendCallback([ref] {
            if (ref)
                ref->PlayEntranceAnimation();
        });
    }
    // Stands at the end of the same sequence, so the skip button appears only after the last
    // entrance has been started, and killing the sequence cancels it too.
    _entrances.AppendInterval(SkipDelay).AppendCallback([this] {
        if (skipButton)
            skipButton->GetSceneObject().SetActive(true);
    });
}

bool ChestPanel::HasEntered() const {
    // With no chests the answer is true.
    return std::all_of(_chests.begin(), _chests.end(),
                       [](const engine::Ref<Chest>& chest) { return chest && chest->HasEntered(); });
}

int ChestPanel::KeysOnOffer() const {
    // Never offers more keys than there are chests left for them: with 9 chests, 7 opened, no key
    // in hand and 6 set for the video, it gives 2. Keys still held count as chests already taken.
    return std::max(0, std::min(_rewardedVideoKeyAmount, ChestCount - _totalOpenedChests - _keyCount));
}

void ChestPanel::WriteGetMoreKeysText() {
    if (!getMoreKeysText)
        return;
    std::string text = Localiser::Get(LocalisationKey::CHEST_POPUP_GET_KEYS);
    const std::string number = std::to_string(KeysOnOffer());
    std::string written;
    // The digit 6 in the localised text marks the place of the number, so a translation without it
    // shows no count.
    for (char c : text)
        if (c == '6')
            written += number;
        else
            written += c;
    getMoreKeysText->text = written;
}

void ChestPanel::ShowKeyCount() {
    if (keyText)
        keyText->text = "X" + std::to_string(_keyCount);
}

void ChestPanel::OnClick(Chest& chest) {
    // An opened chest keeps its reward; without a key in hand nothing opens.
    if (chest.IsOpen() || _keyCount <= 0 || _closed)
        return;
    // The key is spent before the draw and the callbacks, so a tap arriving during them cannot use
    // it twice.
    --_keyCount;
    ShowKeyCount();
    ChestReward reward = chestHelper ? chestHelper() : ChestReward{RewardType::MoneyIncome, 100, {}};
    // The picture has to be filled in before SetData, which hands it to the chest's image.
    if (reward.type != RewardType::MoneyIncome && reward.image.IsEmpty() && pictureOf)
        reward.image = pictureOf(reward);
    chest.SetData(reward);
    chest.Open();
    HapticFeedback::Play(HapticStrength::Medium);
    if (AudioController* audio = AudioController::instance.Get()) {
        if (reward.type == RewardType::MoneyIncome)
            audio->PlayCoinPlaced();
        else
            audio->PlayStoreUpgrade();
    }
    ++_totalOpenedChests;
    _openedRewards.push_back(reward);
    if (reward.type == RewardType::MoneyIncome) {
        if (uiMoneyPool)
            uiMoneyPool->AnimateMoneyIncome(chest.GetMoneyPosition());
        const engine::Decimal value(reward.value);
        // Only the shown total waits for the money flight; _onChestOpened below gets the reward at
        // once. The amount is captured by value because reward is gone when the call runs.
        engine::tween::DelayedCall(*this, MoneyTextDelay, [this, value] {
            totalMoney += value;
            if (moneyText)
                moneyText->text = Amount(totalMoney);
        });
    }
    if (_onChestOpened)
        _onChestOpened(reward);
    // Comes last, so the opened chest is already counted when KeysOnOffer works out what a video
    // could add.
    if (_keyCount == 0)
        OnKeysUsedUp();
}

void ChestPanel::OnKeysUsedUp() {
    WriteGetMoreKeysText();
    if (chestKey)
        chestKey->Disable();
    if (keyText)
        keyText->color = _passiveColor;
    // After the video there is nothing more to offer, so the reject text on the skip button turns
    // into a plain OK.
    if (isRewardedWatched) {
        if (skipText)
            skipText->text = Localiser::Get(LocalisationKey::OK);
        return;
    }
    // Offered once per showing, and only while there are chests a video's keys could open.
    if (rewardedButton && KeysOnOffer() > 0)
        rewardedButton->interactable = true;
}

void ChestPanel::HandleRewardedTap() {
    if (_closed || isRewardedWatched || !rewardedButton || !rewardedButton->interactable)
        return;
    // Returns with the button still on, so the player can tap again once a video is available.
    if (!AdsAPI::CanRequestRewardedVideo())
        return;
    rewardedButton->interactable = false;
    // A failed video leaves the button off: only the skip button remains.
    AdsAPI::ShowRewarded(
        *this, [this] { OnRewardedSucceed(); }, {}, [this] { WriteGetMoreKeysText(); });
}

void ChestPanel::OnRewardedSucceed() {
    // The video may finish after the room was closed; then no keys are given and _onRewardedWatch
    // is not called.
    if (!chestKey || !keyText || _closed)
        return;
    if (_onRewardedWatch)
        _onRewardedWatch();
    isRewardedWatched = true;
    // Set rather than added, since the button is only switched on with no keys left. With 9
    // chests, 3 opened and 8 set for the video, 6 keys are given.
    _keyCount = std::min(_rewardedVideoKeyAmount, ChestCount - _totalOpenedChests);
    _totalEarnedKeys += _keyCount;
    chestKey->Enable();
    keyText->color = _activeColor;
    ShowKeyCount();
}

void ChestPanel::HandleCloseTap() {
    if (_closed || !skipButton || !skipButton->GetSceneObject().ActiveInHierarchy())
        return;
    // Emptied before the call, so the handler runs once per showing; another tap while the room is
    // still open goes straight to Close.
    Callback onClose = std::move(_onClose);
    _onClose = {};
    if (onClose)
        onClose();
    else
        Close();
}

void ChestPanel::Close() {
    if (_closed)
        return;
    // Set before the fade starts, so taps are refused while the room fades out and a second Close
    // does nothing.
    _closed = true;
    _showing = false;
    _entrances.Kill();
    // Counted as skipped whenever the room closes without a watched video, whether or not one was
    // on offer.
    if (!isRewardedWatched)
        Tracker::TrackRewardedVideoSkipped(RewardedVideoSource::chest);
    Callback none;
    PanelFade::Close(*this, fadeGroup.Get(), none, FadeSeconds);
}
