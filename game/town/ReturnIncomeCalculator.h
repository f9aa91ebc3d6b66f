// ReturnIncomeCalculator: the idle income for the time the player spent away from the town, and its
// collection on the return screen.
//
// Time away = now − the leaving time saved in "town_last_played" (the local time in the en-US general form,
// "3/1/2025 10:00:00 AM"). Idle income = ⌊seconds away × hourly income ÷ 3600⌋, worked out in 64-bit
// integers, then capped at the document's IncomeCap. No saved time (a first visit), a saved time that
// cannot be read and a saved time later than now (the clock set back) earn nothing; the last two are
// logged.
//
// The leaving time is written when the town scene is torn down (the program quitting included), when the
// window loses focus while the town is open, and when the income is collected, so that a program killed
// after collecting never pays the same absence twice.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

#include <cstdint>

namespace engine {
class SceneObject;
}
class ConfigAPI;
class GemWallet;
class IncomeManager;

class ReturnIncomeCalculator : public engine::Component {
public:
    static constexpr const char* LastPlayedKey = "town_last_played";

    engine::Ref<IncomeManager> incomeManager;
    engine::Ref<GemWallet> gemWallet;
    engine::Ref<ConfigAPI> configAPI;
    engine::Ref<engine::SceneObject> returnScreen;

    // Raised just before the gems of a collection are added (the gem flight starts from them).
    engine::Event<> OnDefaultReward;
    engine::Event<> OnAdReward;

    // Works the time away and the idle income out again from the saved leaving time and the current income.
    int CalculateIdleIncome();
    int GetIdleIncome() const { return _idleIncome; }
    // Seconds away as last worked out (0 for no usable leaving time).
    std::int64_t GetTimeAway() const { return _timeAway; }
    // "town_gem_multiplier".
    static int GetMultiplier();
    // The collect button: "town_collect_gems", OnDefaultReward, the idle income added, the screen hidden.
    void GiveDefault();
    // The video button: with a video available, plays it; watched to the end, the same with the idle
    // income × the multiplier. A video that fails gives nothing and leaves the screen as it is.
    void GiveAd();
    // This visit's idle income was collected, and how many gems that added.
    bool IsCollected() const { return _collected; }
    int GetCollected() const { return _claimed; }

    // Saves the current local time as the moment the player left the town.
    static void StoreLeavingTime();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Collect(bool multiplied);
    void HideScreen();

    std::int64_t _timeAway = 0;
    int _idleIncome = 0;
    int _claimed = 0;
    bool _collected = false;
    bool _videoPending = false;
    bool _problemLogged = false;
    std::uint64_t _focusListener = 0;
};
