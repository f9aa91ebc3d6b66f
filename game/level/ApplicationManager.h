// The one object that lives for the whole run: it loads the level scene and owns the player's progress
// (day, level within the day, balance, tutorial flags, haptics setting), all of it kept in the key-value
// store.
//
// Put it on a root object of the start-up scene. When it awakes it keeps its object across scene loads,
// becomes `instance`, reads the saved day and level, sets the frame rate from "target_fps" and asks for the
// level scene "Main". The balance has no field: the store is its only home, read on every use.
#pragma once

#include "game/level/RevenueIncreaseReason.h"
#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class ConfigHandler;

class ApplicationManager : public engine::Component {
public:
    // The level scene every level is played in.
    static constexpr const char* LevelSceneName = "Main";

    // The running manager; null before the start-up scene was built.
    static engine::Ref<ApplicationManager> instance;

    // Raised after the balance grew, with the amount as given (not rounded). Spending raises nothing.
    engine::Event<RevenueIncreaseReason, const engine::Decimal&> OnRevenueIncreasedBy;

    // The in-memory day (from 1) and level within the day (from 1).
    int GetDay() const { return _day; }
    int GetLevel() const { return _level; }

    // The saved balance ("moneyv3", en-US text); 0 when none was saved.
    static engine::Decimal CurrentMoney();
    // Adds `amount` (negative to spend) and saves the balance rounded half away from zero to cents. There
    // is no lower bound: spenders check the balance first.
    void IncreaseTotalRevenue(RevenueIncreaseReason reason, const engine::Decimal& amount);
    void DecreaseTotalRevenue(const engine::Decimal& amount);

    // Each saves the progress first, then reloads the level scene at the end of the frame.
    void PlayNextLevel();
    // The first level of the next day; every "empty_cash_register_every_n_day" days the saved drawer is
    // emptied for it.
    void PlayNextDay();
    void RestartLevel();
    // After a finished level: the next level while the day has more, else the next day.
    void PlayNextLevelOrDay(const ConfigHandler& configHandler);
    // Saves the progress past the current level (the next level, or the first of the next day) without
    // moving on yet: called when a level's income is credited, so a game that dies during the level's end
    // screens starts at the next level instead of crediting this one again. PlayNextLevel or PlayNextDay
    // then moves on to the same place.
    void SaveProgressPastLevel(const ConfigHandler& configHandler);

    // Tutorial flags: shown when the key holds exactly 1.
    bool DidShowBarcodeTutorial() const;
    bool DidShowScaleTutorial() const;
    bool DidShowPosTutorial() const;
    bool DidShowExchangeTutorial() const;
    bool DidShowThiefTutorial() const;
    void SetBarcodeTutorialShowed();
    void SetScaleTutorialShowed();
    void SetPosTutorialShowed();
    // Also writes the store to disk at once.
    void SetExchangeTutorialShowed();
    void SetThiefTutorialShowed();
    // These two count as shown for any value other than 0.
    bool CanShowGiveBackTutorial() const;
    bool CanShowCashRegisterTutorial() const;
    void SetGiveBackTutorialShowed();
    void SetCashRegisterTutorialShowed();

    bool IsHapticEnabled() const { return _isHapticEnabled; }
    void SetHapticEnabled(bool enable);

    // When the application quits: the generated days' running revenue starts again from 0 next run, and
    // the starting balances are reported again.
    void OnApplicationQuit();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int _day = 1;
    int _level = 1;
    bool _isHapticEnabled = true;
};
