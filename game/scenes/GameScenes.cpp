// Registers the game's scenes; each scene's builder lives in its own file.
#include "game/scenes/GameScenes.h"

#include "platform/engine/World.h"

void RegisterGameScenes() {
    auto& world = engine::World::Get();
    world.RegisterScene("Startup", [] {
        // The start-up scene only hands over to the level scene for now.
        engine::World::Get().LoadScene("Main");
    });
    world.RegisterScene("Main", [] {});
}
