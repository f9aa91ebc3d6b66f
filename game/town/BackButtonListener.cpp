// Leaving the town.
#include "game/town/BackButtonListener.h"

#include "game/level/ApplicationManager.h"
#include "game/services/Tracker.h"
#include "game/ui/FadeInOutBehaviour.h"
#include "platform/engine/World.h"

// Reports a tap on close once, then loads the level scene when the blackout calls back, or at once
// if no blackout is wired.
void BackButtonListener::HandleCloseClicked() {
    if (_closing)
        return;
    _closing = true;
    Tracker::TrackTownCloseClicked();
    auto load = [] { engine::World::Get().LoadScene(ApplicationManager::LevelSceneName); };
    if (Blackout)
        Blackout->Show(load);
    else
        load();
}
