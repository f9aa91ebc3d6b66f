// The player's progress and the start of the run.
#include "game/level/ApplicationManager.h"

#include "game/config/ConfigHandler.h"
#include "game/config/RemoteConfigAPI.h"
#include "game/level/StoredDrawerHelper.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/base/Saturating.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/services/AdManager.h"

#include <algorithm>

using engine::Decimal;
using engine::KeyValueStore;

// Keeps the player's day, level, balance, tutorial flags and haptics setting in the key-value
// store, and moves the game on by saving progress and then loading the level scene again. Day,
// level and haptics also have copies in memory, which Awake fills before it asks for the level
// scene; the balance and the flags are read from the store on each use. SaveProgressPastLevel lets
// the store run ahead of memory, and PlayNextLevelOrDay later brings memory to the same place.
engine::Ref<ApplicationManager> ApplicationManager::instance;

namespace {

KeyValueStore& Store() {
    return KeyValueStore::Instance();
}

bool HoldsExactlyOne(const char* key) {
    return Store().GetInt(key, 0) == 1;
}
// A missing key reads as 0 in both helpers, so a new player has seen no tutorial. They differ for
// other numbers: a stored 2 is "not shown" to HoldsExactlyOne but "shown" to callers of HoldsZero.
bool HoldsZero(const char* key) {
    return Store().GetInt(key, 0) == 0;
}

} // namespace

// [SECTION] Start of the run

void ApplicationManager::Awake() {
    // A second start-up scene must not replace the progress of the first.
    if (instance && instance.Get() != this) {
        engine::Log::Warning("A second ApplicationManager was created; it is removed");
        engine::Destroy(GetSceneObject());
        return;
    }
    engine::World::Get().DontDestroyOnLoad(GetSceneObject());
    instance = this;

    // Days and levels count from 1; a saved value below that (only a hand-edited store has one) reads as 1
    // and is saved so.
    _day = std::max(Store().GetInt("dayv3", 1), 1);
    _level = std::max(Store().GetInt("levelv3", 1), 1);
    // HasKey keeps a new player's store free of this key. Only a stored value that the clamp
    // changed is written back: a stored 0 gives _day 1 and is saved as 1.
    if (Store().HasKey("dayv3") && Store().GetInt("dayv3", 1) != _day)
        Store().SetInt("dayv3", _day);
    if (Store().HasKey("levelv3") && Store().GetInt("levelv3", 1) != _level)
        Store().SetInt("levelv3", _level);
    // Haptics start switched on, as the default is 1; a stored number other than 1 reads as off.
    _isHapticEnabled = Store().GetInt("HapticState", 1) == 1;
    // Set again at every start, so a run that ended without quitting properly still reports its starting
    // balances next time.
    Store().SetInt("FIRSTTIMEOPENING", 1);

    engine::Time::SetTargetFrameRate(RemoteConfigAPI::TargetFPS());
    engine::World::Get().LoadScene(LevelSceneName);
}

void ApplicationManager::Start() {
    engine::AdManager::Instance().LoadBanner();
}

void ApplicationManager::OnDestroy() {
    // A duplicate that Awake removed also gets here, and must not clear the reference to the
    // manager that stays.
    if (instance.Get() == this)
        instance.Reset();
}

void ApplicationManager::OnApplicationQuit() {
    Store().SetString("randomDaysRevenueV1", "0");
    Store().SetInt("FIRSTTIMEOPENING", 1);
    // Comes after both writes so that they reach the disk too.
    Store().Save();
}

// [SECTION] Balance

Decimal ApplicationManager::CurrentMoney() {
    const std::string text = Store().GetString("moneyv3", "0");
    if (std::optional<Decimal> money = Decimal::TryParse(text))
        return *money;
    // The game never writes such a text; it counts as nothing rather than stopping the game.
    engine::Log::Warning("The saved balance '{}' is not a number; it counts as 0", text);
    // The next IncreaseTotalRevenue then counts from 0 and saves over the unreadable text.
    return Decimal::Zero();
}

void ApplicationManager::IncreaseTotalRevenue(RevenueIncreaseReason reason, const Decimal& amount) {
    // An overflowing sum gives no value; the store then stays as it is and no event is raised for
    // money that was not added.
    const std::optional<Decimal> balance = Decimal::TryAdd(CurrentMoney(), amount);
    if (!balance) {
        engine::Log::Error("The balance cannot hold {} more; it is left as it was", amount.ToString());
        return;
    }
    // The sum is rounded on every call and the next call starts from the rounded text: 10.00 plus
    // 0.004 is saved as 10.00, so the 0.004 is gone. Saving comes before the event, so a listener
    // that reads CurrentMoney gets the new balance.
    Store().SetString("moneyv3", balance->ToString("0.00"));
    if (amount > Decimal::Zero())
        OnRevenueIncreasedBy.Invoke(reason, amount);
}

void ApplicationManager::DecreaseTotalRevenue(const Decimal& amount) {
    IncreaseTotalRevenue(RevenueIncreaseReason::none, -amount);
}

// [SECTION] Advancing

void ApplicationManager::PlayNextLevel() {
    // Saturating, because a wrap past the largest int would save a negative level, which Awake
    // would turn into level 1.
    _level = engine::SaturatingAdd(_level, 1);
    Store().SetInt("levelv3", _level);
    engine::World::Get().LoadScene(LevelSceneName);
}

void ApplicationManager::PlayNextDay() {
    engine::Log::Info("PlayNextDay");
    _day = engine::SaturatingAdd(_day, 1);
    Store().SetInt("dayv3", _day);
    _level = 1;
    Store().SetInt("levelv3", _level);

    const int everyNDays = RemoteConfigAPI::EmptyCashRegisterEveryNDay();
    // The test for > 0 must come first, since a remainder by 0 is undefined; 0 or less switches
    // the emptying off. _day is already the new day here: with 3, days 4, 7 and 10 start with an
    // emptied drawer, as (4 - 1) % 3 is 0.
    if (everyNDays > 0 && (_day - 1) % everyNDays == 0)
        StoredDrawerHelper::EmptyCashRegister();
    engine::World::Get().LoadScene(LevelSceneName);
}

void ApplicationManager::RestartLevel() {
    // Uses the day and level in memory, which still name the level being played even when
    // SaveProgressPastLevel has moved the saved ones on.
    engine::World::Get().LoadScene(LevelSceneName);
}

void ApplicationManager::SaveProgressPastLevel(const ConfigHandler& configHandler) {
    // On level 3 of 5 this saves 4 but leaves _level at 3, so PlayNextLevel later works out 3 + 1
    // and saves the same 4. Raising _level here would make that call skip a level. On level 5 of 5
    // the next day and level 1 are saved instead.
    if (_level < configHandler.ItemCount(_day)) {
        Store().SetInt("levelv3", engine::SaturatingAdd(_level, 1));
        return;
    }
    Store().SetInt("dayv3", engine::SaturatingAdd(_day, 1));
    Store().SetInt("levelv3", 1);
}

void ApplicationManager::PlayNextLevelOrDay(const ConfigHandler& configHandler) {
    // Must stay the same test as in SaveProgressPastLevel, or play would go on somewhere other
    // than the saved place.
    if (_level < configHandler.ItemCount(_day))
        PlayNextLevel();
    else
        PlayNextDay();
}

// [SECTION] Tutorial flags and settings

bool ApplicationManager::DidShowBarcodeTutorial() const {
    return HoldsExactlyOne("barcodev2");
}
bool ApplicationManager::DidShowScaleTutorial() const {
    return HoldsExactlyOne("scalev1");
}
bool ApplicationManager::DidShowPosTutorial() const {
    return HoldsExactlyOne("posMachinev2");
}
bool ApplicationManager::DidShowExchangeTutorial() const {
    return HoldsExactlyOne("exhangeTutorial");
}
bool ApplicationManager::DidShowThiefTutorial() const {
    return HoldsExactlyOne("thiefTutorial");
}
void ApplicationManager::SetBarcodeTutorialShowed() {
    Store().SetInt("barcodev2", 1);
}
void ApplicationManager::SetScaleTutorialShowed() {
    Store().SetInt("scalev1", 1);
}
void ApplicationManager::SetPosTutorialShowed() {
    Store().SetInt("posMachinev2", 1);
}

void ApplicationManager::SetExchangeTutorialShowed() {
    Store().SetInt("exhangeTutorial", 1);
    Store().Save();
}

void ApplicationManager::SetThiefTutorialShowed() {
    Store().SetInt("thiefTutorial", 1);
}
bool ApplicationManager::CanShowGiveBackTutorial() const {
    return HoldsZero("giveBackTutorial");
}
bool ApplicationManager::CanShowCashRegisterTutorial() const {
    return HoldsZero("cashRegisterTutorial");
}
void ApplicationManager::SetGiveBackTutorialShowed() {
    Store().SetInt("giveBackTutorial", 1);
}
void ApplicationManager::SetCashRegisterTutorialShowed() {
    Store().SetInt("cashRegisterTutorial", 1);
}

void ApplicationManager::SetHapticEnabled(bool enable) {
    // IsHapticEnabled answers from the field and the next start reads the store, so both have to
    // change together.
    _isHapticEnabled = enable;
    Store().SetInt("HapticState", enable ? 1 : 0);
}
