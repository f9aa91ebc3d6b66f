// Idle income, its collection and the saved leaving time.
#include "game/town/ReturnIncomeCalculator.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/services/AdsAPI.h"
#include "game/services/Tracker.h"
#include "game/town/ConfigAPI.h"
#include "game/town/GemWallet.h"
#include "game/town/IncomeManager.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/WindowEvents.h"
#include "platform/services/CalendarClock.h"
#include "platform/services/UnixClock.h"

#include <algorithm>
#include <limits>

// Pays for the time between the saved leaving time and the next start of the town. Start works out
// the idle income from that time, the hourly income and the cap; GiveDefault or GiveAd then leads
// to Collect, which reports the claim, raises the reward event, credits the wallet and hides the
// screen. The leaving time is saved on losing focus, on destruction and after collecting. The
// flags _collected and _videoPending keep the reward from being paid twice.
void ReturnIncomeCalculator::Start() {
    _focusListener = engine::WindowEvents::FocusChanged().AddListener(*this, [](bool focused) {
        if (!focused)
            StoreLeavingTime();
    });
    CalculateIdleIncome();
}

void ReturnIncomeCalculator::OnDestroy() {
    engine::WindowEvents::FocusChanged().RemoveListener(_focusListener);
    StoreLeavingTime();
}

void ReturnIncomeCalculator::StoreLeavingTime() {
    engine::KeyValueStore::Instance().SetString(
        LastPlayedKey, engine::CalendarClock::FormatUsGeneral(engine::CalendarClock::Now()));
}

int ReturnIncomeCalculator::CalculateIdleIncome() {
    // Reset first, so that the early returns below leave no values from an earlier call.
    _timeAway = 0;
    _idleIncome = 0;
    auto& store = engine::KeyValueStore::Instance();
    if (!store.HasKey(LastPlayedKey))
        return 0;
    const std::string saved = store.GetString(LastPlayedKey);
    const auto local = engine::CalendarClock::ParseUsGeneral(saved);
    const auto left = local ? engine::CalendarClock::ToUnix(*local) : std::nullopt;
    if (!left) {
        // The exchange sets the flag and returns its old value, so this warning and the one below
        // together appear at most once per component.
        if (!std::exchange(_problemLogged, true))
            engine::Log::Warning("The town's leaving time \"{}\" cannot be read; no idle income this time",
                                 saved);
        return 0;
    }
    const std::int64_t away = engine::UnixClock::Now() - *left;
    if (away < 0) {
        if (!std::exchange(_problemLogged, true))
            engine::Log::Warning(
                "The town's leaving time {} is later than now (the clock was set back); no idle "
                "income this time",
                saved);
        return 0;
    }
    _timeAway = away;
    const std::int64_t hourly = incomeManager ? incomeManager->CalculateIncomePerHour() : 0;
    // Without a config the cap is 0, which makes the idle income 0 as well.
    const std::int64_t cap = configAPI ? configAPI->GetIncomeCap() : 0;
    if (hourly <= 0)
        return 0;
    // seconds × income stays within 64 bits up to about 136 years at the highest 32-bit income; past that
    // the cap applies anyway.
    const std::int64_t limit = std::numeric_limits<std::int64_t>::max() / hourly;
    // 7200 seconds at 3 per hour give 6 gems; the division drops fractions, so 1199 seconds at 3
    // give 0.
    const std::int64_t raw = away >= limit ? std::numeric_limits<std::int64_t>::max() : away * hourly / 3600;
    _idleIncome = static_cast<int>(std::min(raw, cap));
    return _idleIncome;
}

int ReturnIncomeCalculator::GetMultiplier() {
    return RemoteConfigAPI::TownGemMultiplier();
}

void ReturnIncomeCalculator::GiveDefault() {
    if (_collected || _videoPending)
        return;
    Collect(false);
}

void ReturnIncomeCalculator::GiveAd() {
    if (_collected || _videoPending || !AdsAPI::IsRewardedVideoAvailable())
        return;
    // Set before the video is requested, so that a callback arriving at once clears the flag and
    // is not overwritten afterwards.
    _videoPending = true;
    AdsAPI::ShowRewarded(
        *this,
        [this] {
            _videoPending = false;
            if (!_collected)
                Collect(true);
        },
        [this] { _videoPending = false; });
}

void ReturnIncomeCalculator::Collect(bool multiplied) {
    _collected = true;
    // Read before AddGems, so that the report carries the balance without the reward.
    const int before = GemWallet::GetGemCount();
    // Multiplied in 64 bits: 1500000000 × 2 would overflow an int, and the next line cuts it to
    // 2147483647.
    const long long amount = multiplied ? static_cast<long long>(_idleIncome) * GetMultiplier() : _idleIncome;
    const int claimed = static_cast<int>(std::min<long long>(amount, std::numeric_limits<int>::max()));
    _claimed = claimed;
    Tracker::TrackTownCollectGems(multiplied ? Tracker::GemOffer::Accepted : Tracker::GemOffer::Declined,
                                  before, claimed);
    (multiplied ? OnAdReward : OnDefaultReward).Invoke();
    if (gemWallet)
        gemWallet->AddGems(claimed);
    // Moves the leaving time up to now, so that the paid period is not counted again at the next
    // start.
    StoreLeavingTime();
    HideScreen();
}

void ReturnIncomeCalculator::HideScreen() {
    if (returnScreen)
        returnScreen->SetActive(false);
}
