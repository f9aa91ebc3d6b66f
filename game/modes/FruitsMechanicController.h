// FruitsMechanicController: the fruit mini-game's driver. It pours the level's produce into the hopper,
// spawns more while the player holds the gate open, and on a win sends the weighed produce hopping to the
// counter; on a loss it breaks the bucket; on a restart it starts the pour again.
//
// One attempt: 15 pieces fall into the chute (FirstFruitSpawn), the player pours and stops as often as they
// like (FruitMechanic), then the attempt is won (won view, level end) or lost (lost view, restart).
#pragma once

#include "game/config/LevelConfig.h"
#include "game/level/GameState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/SceneObject.h"

#include <functional>

class BucketController;
class FruitBenchController;
class FruitSpawner;
class FruitsBlocker;
class IndicatorController;
class FruitsMechanicProcessor;
class GameController;

class FruitsMechanicController : public engine::Component {
public:
    static constexpr int FirstSpawnCount = 15;
    static constexpr float FirstSpawnInterval = 0.15f;
    static constexpr float FirstSpawnSettle = 0.25f;
    // A new piece appears this far along Z from the spawner, drawn uniformly.
    static constexpr float SpawnZMin = -0.12f;
    static constexpr float SpawnZMax = 0.2f;
    static constexpr float FlowInterval = 0.1f;
    static constexpr float FlowSettle = 2.0f;

    // Scene-wired.
    engine::Ref<FruitSpawner> fruitSpawner;
    engine::Ref<FruitsMechanicProcessor> fruitsMechanicPanel;
    engine::Ref<FruitBenchController> fruitBenchController;
    engine::Ref<BucketController> bucketController;
    engine::Ref<GameController> gameController;
    // The mini-game's objects: shown by ShowMechanic.
    engine::Ref<engine::SceneObject> mechanicRoot;
    // The gate and the gauge, for the automated player and tests (the input handler drives them).
    engine::Ref<FruitsBlocker> fruitsBlocker;
    engine::Ref<IndicatorController> indicatorController;

    // Set by the level controller (InitAction).
    engine::Event<> successFruitMechanic;
    engine::Event<> failFruitMechanic;
    engine::Event<> restartFruitMechanic;

    // Keeps the level's config and shows the mini-game's objects.
    void ShowMechanic(const LevelConfig& levelConfig);
    // Adds the three callbacks, each owned by `owner`.
    void InitAction(const engine::Object& owner, std::function<void()> success, std::function<void()> fail,
                    std::function<void()> restart);
    // The first spawn: 15 pieces 0.15 s apart, then the mini-game state and the tap-and-hold hint.
    void StartSpawn();
    // One piece from the pool into the hopper; nothing when the pool has none.
    void SpawnFruit();
    // The win: the pieces in play hop to the counter, then the won view.
    void StartFruitsFlow();
    void ShowFinishLevel();
    // The loss: the bucket breaks, then the fail callback.
    void ShowFailLevel();
    // After the lost view: the bucket whole again, the old pieces hidden, then a new first spawn.
    void RestartLevel();

    const FruitsMechanicConfig& Config() const { return _config; }
    // The produce id the pool is filled with: the config's, or the first produce for an unknown one.
    static int PoolFruit(const FruitsMechanicConfig& config);
    // A first spawn is running.
    bool IsSpawning() const { return _spawning; }

private:
    engine::Routine FirstSpawn();
    engine::Routine FruitsFlow();
    void SetState(GameState state);

    LevelConfig _levelConfig;
    FruitsMechanicConfig _config;
    engine::RoutineHandle _spawn;
    bool _spawning = false;
    bool _warnedEmptyPool = false;
};
