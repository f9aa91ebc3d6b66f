// FruitsMechanicController: spawning, the win's hop to the counter, the loss and the restart.
#include "game/modes/FruitsMechanicController.h"

#include "game/config/FruitType.h"
#include "game/level/GameController.h"
#include "game/level/ObjectPooler.h"
#include "game/modes/BucketController.h"
#include "game/modes/FlowFruit.h"
#include "game/modes/FruitBenchController.h"
#include "game/modes/FruitSpawner.h"
#include "game/modes/FruitsMechanicProcessor.h"
#include "game/services/Tracker.h"
#include "platform/base/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

#include <algorithm>

// Runs an attempt from the first pour to its end. StartSpawn drops the first pieces and then hands
// control to the player; StartFruitsFlow and ShowFailLevel are the two ways out, called from the
// gauge's checks. The win goes through the won card to the success event, the loss raises the fail
// event, and RestartLevel leads back to StartSpawn. The pool's list of active pieces is shared
// with FlowFruit, which removes pieces from it.
int FruitsMechanicController::PoolFruit(const FruitsMechanicConfig& config) {
    // The config holds a product id, while IsFruitType is asked about the offset from the first
    // produce id.
    if (IsFruitType(config.Fruit - kFruitProductBase))
        return config.Fruit;
    engine::Log::Warning("The fruit mini-game's Fruit {} is no produce; it pours {}", config.Fruit,
                         kFruitProductBase);
    return kFruitProductBase;
}

void FruitsMechanicController::ShowMechanic(const LevelConfig& levelConfig) {
    _levelConfig = levelConfig;
    // A level without a fruit config gets the default-constructed one, so Config() can be read
    // either way.
    _config = levelConfig.fruitsMechanicConfig.value_or(FruitsMechanicConfig{});
    if (mechanicRoot)
        mechanicRoot->SetActive(true);
}

void FruitsMechanicController::InitAction(const engine::Object& owner, std::function<void()> success,
                                          std::function<void()> fail, std::function<void()> restart) {
    successFruitMechanic.AddListener(owner, std::move(success));
    failFruitMechanic.AddListener(owner, std::move(fail));
    restartFruitMechanic.AddListener(owner, std::move(restart));
}

void FruitsMechanicController::SetState(GameState state) {
    if (gameController)
        gameController->SetGameState(state);
}

void FruitsMechanicController::StartSpawn() {
    // A pour still running is stopped first; otherwise two would feed the hopper at once.
    StopRoutine(_spawn);
    _spawn = StartRoutine(FirstSpawn());
}

engine::Routine FruitsMechanicController::FirstSpawn() {
    _spawning = true;
    for (int i = 0; i < FirstSpawnCount; ++i) {
        SpawnFruit();
        // The last piece gets the longer settling wait: 14 * 0.15 + 0.25 = 2.35 s pass before the
        // state changes.
        co_await engine::WaitForSeconds{i + 1 < FirstSpawnCount ? FirstSpawnInterval : FirstSpawnSettle};
    }
    _spawning = false;
    SetState(GameState::FruitMechanic);
    if (fruitSpawner && fruitSpawner->showTutorial)
        fruitSpawner->showTutorial();
}

void FruitsMechanicController::SpawnFruit() {
    ObjectPooler* pool = ObjectPooler::instance.Get();
    engine::SceneObject* piece = pool ? pool->GetPooledObject() : nullptr;
    if (!piece) {
        // The exchange sets the flag as it reads it, so an empty pool is logged once per
        // controller and not for each missing piece.
        if (!std::exchange(_warnedEmptyPool, true))
            engine::Log::Warning("The fruit pool has nothing to hand out; no produce falls");
        return;
    }
    piece->SetActive(true);
    engine::Vector3 position =
        fruitSpawner ? fruitSpawner->GetTransform().Position() : GetTransform().Position();
    position.z += engine::Random::Range(SpawnZMin, SpawnZMax);
    piece->GetTransform().SetPosition(position);
    if (auto* fruit = piece->GetComponent<FlowFruit>())
        fruit->Release();
}

void FruitsMechanicController::StartFruitsFlow() {
    StartRoutine(FruitsFlow());
}

engine::Routine FruitsMechanicController::FruitsFlow() {
    SetState(GameState::End);
    std::vector<engine::Ref<engine::SceneObject>> pieces;
    // Works on a copy, because FlowFruit may erase pieces from the pool's list while this routine
    // waits between hops.
    if (ObjectPooler* pool = ObjectPooler::instance.Get())
        pieces = pool->activePooledObjects;
    const std::size_t spots = fruitBenchController ? fruitBenchController->targetList.size() : 0;
    // Pieces and places are paired by index, so the shorter list decides: with 40 pieces and 12
    // places, 12 hop and the other 28 stay where they are. That takes 11 * 0.1 + 2 = 3.1 s.
    const std::size_t moving = std::min(pieces.size(), spots);
    for (std::size_t i = 0; i < moving; ++i) {
        engine::SceneObject* piece = pieces[i].Get();
        engine::SceneObject* spot = fruitBenchController->targetList[i].Get();
        if (piece && spot)
            if (auto* fruit = piece->GetComponent<FlowFruit>())
                fruit->Flow(spot->GetTransform().Position());
        // Waits even when the pair was skipped for a null entry. The final wait equals FlowFruit's
        // 2 s hop, so the last piece lands before the won card opens.
        co_await engine::WaitForSeconds{i + 1 < moving ? FlowInterval : FlowSettle};
    }
    // With nothing to move the loop never waits, so the same pause is made here.
    if (moving == 0)
        co_await engine::WaitForSeconds{FlowSettle};
    ShowFinishLevel();
}

void FruitsMechanicController::ShowFinishLevel() {
    Tracker::TrackWeighingVegetablesLevelCompleted();
    if (!fruitsMechanicPanel) {
        successFruitMechanic();
        return;
    }
    // The card calls back after the player's tap, so the callback holds a Ref and checks it
    // instead of relying on this.
    fruitsMechanicPanel->Won([self = engine::Ref<FruitsMechanicController>(this)] {
        if (self)
            self->successFruitMechanic();
    });
}

void FruitsMechanicController::ShowFailLevel() {
    if (bucketController)
        bucketController->BreakBucket();
    failFruitMechanic();
}

void FruitsMechanicController::RestartLevel() {
    if (bucketController)
        bucketController->ResetBucket();
    // The pieces of the lost attempt are cleared before the new spawn, so all 15 new ones stay.
    const std::size_t old = ObjectPooler::instance ? ObjectPooler::instance->activePooledObjects.size() : 0;
    // The count is taken before this event, since its listeners may change the pool's list.
    restartFruitMechanic();
    engine::Log::Info("Fruit mini-game restarted: {} pieces of the lost attempt cleared before the new pour",
                      old);
    StartSpawn();
}
