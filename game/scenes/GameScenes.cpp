// Registers the game's scenes; each scene's builder lives in its own file.
#include "game/scenes/GameScenes.h"

#include "game/level/ApplicationManager.h"
#include "game/level/RandomNumberGeneratorInitialiser.h"
#include "game/liveops/EventsInitialiser.h"
#include "game/liveops/NotificationScheduler.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/TownScene.h"
#include "game/services/AudioController.h"
#include "game/services/LocalisationInitializer.h"
#include "game/services/VessarSDKInitialiser.h"
#include "platform/engine/World.h"

namespace {

// The start-up scene holds the one manager that lives for the whole run; it loads the level scene itself.
void BuildStartupScene() {
    // Texts first: everything after may show some.
    engine::CreateObject("LocalisationInitializer").AddComponent<LocalisationInitializer>();
    // The sound player keeps itself across scene loads.
    engine::CreateObject("AudioController").AddComponent<AudioController>();
    auto& manager = engine::CreateObject("ApplicationManager");
    manager.AddComponent<RandomNumberGeneratorInitialiser>();
    manager.AddComponent<VessarSDKInitialiser>();
    manager.AddComponent<EventsInitialiser>();
    manager.AddComponent<ApplicationManager>();
    // The daily reminder: noticed and scheduled again at every start.
    manager.AddComponent<NotificationScheduler>();
}

} // namespace

void RegisterGameScenes() {
    auto& world = engine::World::Get();
    world.RegisterScene("Startup", BuildStartupScene);
    world.RegisterScene("Main", [] { BuildLevelScene(); });
    world.RegisterScene("Town", [] { BuildTownScene(); });
}
