// Wires the town's entry points into the level scene.
#include "game/scenes/TownEntries.h"

#include "game/level/GameController.h"
#include "game/scenes/LevelSceneObjects.h"
#include "game/town/AutomaticTownOpener.h"
#include "game/town/TownButtonABTester.h"
#include "game/ui/SideButton.h"
#include "game/ui/UIController.h"
#include "platform/engine/SceneObject.h"

// Hangs the town's two ways in onto objects already in the scene: a tester on the town button and
// an opener beside the game controller. Either part is skipped when its object is missing.
void BuildTownEntries(LevelSceneObjects& objects) {
    if (UIController* ui = objects.uiController.Get())
        if (SideButton* button = ui->townButton.Get())
            button->GetSceneObject().AddComponent<TownButtonABTester>();
    GameController* controller = objects.gameController.Get();
    if (!controller)
        return;
    auto& opener = controller->GetSceneObject().AddComponent<AutomaticTownOpener>();
    engine::Ref<GameController> flow = *controller;
    // The level is read at call time through a checked reference, so a vanished controller yields
    // 0.
    opener.cumulativeLevel = [flow] { return flow ? flow->GetConfigHandler().CumulativeLevel() : 0; };
}
