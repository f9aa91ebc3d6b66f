// Building the town scene: its managers first, then the plot and the interface, which use them.
#include "game/scenes/TownScene.h"

#include "game/level/AutoPlayer.h"
#include "game/scenes/TownPlot.h"
#include "game/scenes/TownSceneObjects.h"
#include "game/scenes/TownUi.h"
#include "game/town/ConfigAPI.h"
#include "game/town/GemWallet.h"
#include "game/town/IncomeManager.h"
#include "game/town/PlotOwnershipManager.h"
#include "game/town/PlotRenderer.h"
#include "game/town/ReturnIncomeCalculator.h"
#include "game/town/TownAutoPlayer.h"
#include "game/town/UpgradableObject.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace {

// Builds the town scene by passing one TownSceneObjects through a chain of builders. The logic
// step creates the managers and links them by reference; the plot and interface steps add their
// objects and read those references; the last steps hand the collected lists to the plot renderer
// and, if enabled, the automated player. A builder finds only what earlier ones have stored, so
// the order matters.
void BuildTownLogic(TownSceneObjects& objects) {
    engine::SceneObject& town = engine::CreateObject("Town");
    auto& config = town.AddComponent<ConfigAPI>();
    auto& wallet = town.AddComponent<GemWallet>();
    auto& income = town.AddComponent<IncomeManager>();
    income.configAPI = config;
    income.gemWallet = wallet;
    auto& plot = town.AddComponent<PlotOwnershipManager>();
    plot.configAPI = config;
    plot.gemWallet = wallet;
    plot.incomeManager = income;
    auto& calculator = town.AddComponent<ReturnIncomeCalculator>();
    calculator.configAPI = config;
    calculator.gemWallet = wallet;
    calculator.incomeManager = income;
    // One child object per upgrade type. The order of kTownUpgradeTypes becomes the order of
    // `upgradables`, which the upgrade cards and the automated player's button list follow.
    for (TownUpgradeType type : kTownUpgradeTypes) {
        engine::SceneObject& aspect =
            engine::CreateObject(std::string(TownUpgradeTypeName(type)), &town.GetTransform());
        auto& upgradable = aspect.AddComponent<UpgradableObject>();
        upgradable.townUpgradeType = type;
        upgradable.configAPI = config;
        upgradable.gemWallet = wallet;
        upgradable.incomeManager = income;
        objects.upgradables.push_back(upgradable);
    }
    // Publishes the managers for the later builders, which would otherwise read empty references.
    objects.configAPI = config;
    objects.gemWallet = wallet;
    objects.incomeManager = income;
    objects.plotOwnershipManager = plot;
    objects.returnIncomeCalculator = calculator;
}

// Hands over the lists as they stand now, so both the logic and the plot must have filled them.
void WirePlotRenderer(TownSceneObjects& objects) {
    auto& renderer = engine::CreateObject("PlotRenderer").AddComponent<PlotRenderer>();
    renderer.envObjects = objects.envObjects;
    renderer.bldObjects = objects.bldObjects;
    renderer.environmentList = objects.environmentList;
    renderer.buildingList = objects.buildingList;
    renderer.upgradableObjects = objects.upgradables;
    renderer.plotOwnershipManager = objects.plotOwnershipManager;
    renderer.particleSpawner = objects.particleSpawner;
}

// The automated player's visit, while a session runs.
void BuildTownAutoPlayer(TownSceneObjects& objects) {
    // Its buttons and blackout come from the interface step, so this has to run after BuildTownUi.
    auto& player = engine::CreateObject("TownAutoPlayer").AddComponent<TownAutoPlayer>();
    player.returnIncomeCalculator = objects.returnIncomeCalculator;
    player.incomeManager = objects.incomeManager;
    player.blackout = objects.blackout;
    player.collectButton = objects.collectButton;
    player.collectVideoButton = objects.collectVideoButton;
    player.buyButton = objects.buyButton;
    player.closeButton = objects.closeButton;
    player.upgradables = objects.upgradables;
    player.upgradeButtons = objects.upgradeButtons;
}

} // namespace

void BuildTownScene(TownSceneObjects& objects) {
    BuildTownLogic(objects);
    BuildTownPlot(objects);
    BuildTownUi(objects);
    // Runs once the looks, upgradables, ownership manager and spawner are all in the struct.
    WirePlotRenderer(objects);
    if (AutoPlayEnabled())
        BuildTownAutoPlayer(objects);
}

void BuildTownScene() {
    // The struct is only needed during building. It holds references to objects the scene keeps,
    // so it can go when this function returns.
    TownSceneObjects objects;
    BuildTownScene(objects);
}
