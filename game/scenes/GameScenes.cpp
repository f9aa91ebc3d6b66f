// Registers the game's scenes; each scene's builder lives in its own file.
#include "game/scenes/GameScenes.h"

#include "game/level/ApplicationManager.h"
#include "game/level/RandomNumberGeneratorInitialiser.h"
#include "platform/engine/World.h"

namespace {

// The start-up scene holds the one manager that lives for the whole run; it loads the level scene itself.
void BuildStartupScene() {
    auto& manager = engine::CreateObject("ApplicationManager");
    manager.AddComponent<RandomNumberGeneratorInitialiser>();
    manager.AddComponent<ApplicationManager>();
}

} // namespace

void RegisterGameScenes() {
    auto& world = engine::World::Get();
    world.RegisterScene("Startup", BuildStartupScene);
    world.RegisterScene("Main", [] {});
}
