// Every object and component of the town scene that its builders wire to one another. The builders run in
// this order, each adding to the struct: BuildTownLogic (the town's managers), BuildTownPlot (the island,
// the plot and its looks, the camera), BuildTownUi (the HUD, the panels, the return screen), then the
// wiring in BuildTownScene.
//
// World layout (metres; x to the right, y up, z away from the camera): the plot is a 4 × 4 square centred
// on the origin, the road runs along x in front of it at z = -3, the neighbours stand behind it from z = 4.
#pragma once

#include "game/town/Building.h"
#include "game/town/TownEnvironment.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

#include <vector>

namespace engine {
class UiRect;
}
class BackButtonListener;
class ConfigAPI;
class FadeInOutBehaviour;
class GemWallet;
class IncomeManager;
class ParticleSpawner;
class PlotOwnershipManager;
class ReturnIncomeCalculator;
class UpgradableObject;
class UpgradePanel;

struct TownSceneObjects {
    // [SECTION] Logic
    engine::Ref<ConfigAPI> configAPI;
    engine::Ref<GemWallet> gemWallet;
    engine::Ref<IncomeManager> incomeManager;
    engine::Ref<PlotOwnershipManager> plotOwnershipManager;
    engine::Ref<ReturnIncomeCalculator> returnIncomeCalculator;
    // Building, Income, Landscape, in this order.
    std::vector<engine::Ref<UpgradableObject>> upgradables;

    // [SECTION] The plot
    std::vector<engine::Ref<engine::SceneObject>> envObjects;
    std::vector<engine::Ref<engine::SceneObject>> bldObjects;
    std::vector<TownEnvironment> environmentList;
    std::vector<Building> buildingList;
    engine::Ref<ParticleSpawner> particleSpawner;

    // [SECTION] Interface
    engine::Ref<FadeInOutBehaviour> blackout;
    engine::Ref<BackButtonListener> backButtonListener;
    engine::Ref<engine::UiRect> closeButton;
    engine::Ref<engine::UiRect> buyButton;
    // The upgrade buttons, in the order of `upgradables`.
    std::vector<engine::Ref<engine::UiRect>> upgradeButtons;
    engine::Ref<engine::UiRect> collectButton;
    engine::Ref<engine::UiRect> collectVideoButton;
};
