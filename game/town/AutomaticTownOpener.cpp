// Opening the town every N levels.
#include "game/town/AutomaticTownOpener.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/services/Tracker.h"
#include "platform/base/KeyValueStore.h"
#include "platform/engine/World.h"

// Loads the town scene at the start when the level is a multiple of the configured interval and
// was not the last one to open it. Start stores the level that ShouldOpen compares against next
// time.
bool AutomaticTownOpener::ShouldOpen(int level) {
    if (level < 1 || !RemoteConfigAPI::IsTownEnabled())
        return false;
    const int every = RemoteConfigAPI::ShownTownEveryNLevels();
    // Zero is tested first, since a remainder by zero is undefined. With an interval of 5, level
    // 10 passes and 12 does not.
    if (every == 0 || level % every != 0)
        return false;
    // With nothing stored the default is 1, so level 1 does not open the town.
    return engine::KeyValueStore::Instance().GetInt(LastShownKey, 1) != level;
}

void AutomaticTownOpener::Start() {
    if (!cumulativeLevel)
        return;
    const int level = cumulativeLevel();
    if (!ShouldOpen(level))
        return;
    Tracker::SetCumulativeLevel(level);
    Tracker::TrackTownOpenAutomatically();
    engine::World::Get().LoadScene(TownSceneName);
    engine::KeyValueStore::Instance().SetInt(LastShownKey, level);
}
