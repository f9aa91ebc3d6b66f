// The level controller's steps for the fruit mini-game: preparing it when the scene starts, the offer on
// the start tap, the start once accepted, and the finish that hands over to the level's end.
#include "game/level/CameraController.h"
#include "game/level/GameController.h"
#include "game/level/InputHandler.h"
#include "game/level/ObjectPooler.h"
#include "game/modes/FruitSpawner.h"
#include "game/modes/FruitsMechanicController.h"
#include "game/modes/FruitsMechanicProcessor.h"
#include "game/money/TutorialCanvas.h"
#include "game/services/Tracker.h"
#include "game/ui/UIController.h"

void GameController::PrepareFruitMechanic() {
    if (fruitsMechanic)
        fruitsMechanic->ShowMechanic(_levelConfig);
    if (ObjectPooler* pool = ObjectPooler::instance.Get())
        pool->StartPool(FruitsMechanicController::PoolFruit(
            _levelConfig.fruitsMechanicConfig.value_or(FruitsMechanicConfig{})));
}

void GameController::OfferFruitMechanic() {
    if (!fruitsMechanicProcessor) {
        StartFruitMechanic();
        return;
    }
    fruitsMechanicProcessor->Offer(_levelConfig.fruitsMechanicConfig.value_or(FruitsMechanicConfig{}),
                                   [self = engine::Ref<GameController>(this)] {
                                       if (self)
                                           self->StartFruitMechanic();
                                   });
}

void GameController::StartFruitMechanic() {
    Tracker::TrackWeighingVegetablesStarted();
    SetGameState(GameState::FirstFruitSpawn);
    if (cameraController)
        cameraController->MoveToFruitMechanicRotation([self = engine::Ref<GameController>(this)] {
            if (self)
                self->SetInputEnabled(true);
        });
    else
        SetInputEnabled(true);
    if (!fruitsMechanic)
        return;
    fruitsMechanic->InitAction(
        *this,
        [this] {
            SetInputEnabled(false);
            SetGameState(GameState::End);
            StartRoutine(FinishFruitMechanicLevel());
        },
        [this] {
            SetInputEnabled(false);
            SetGameState(GameState::End);
            if (fruitsMechanicProcessor)
                fruitsMechanicProcessor->ShowFailLevel();
        },
        [this] {
            SetInputEnabled(true);
            if (ObjectPooler* pool = ObjectPooler::instance.Get())
                pool->HideAllObject();
            SetGameState(GameState::FirstFruitSpawn);
        });
    fruitsMechanic->StartSpawn();
}

engine::Routine GameController::FinishFruitMechanicLevel() {
    const int cumulativeLevel = CumulativeLevel();
    if (tutorialCanvas)
        tutorialCanvas->HideFruitMechanicTutorial();
    co_await engine::WaitForSeconds{CheerDelay};
    if (uiController)
        uiController->PlayConfetti();
    co_await engine::WaitForSeconds{LevelEndDelay};
    // The interstitial or the rate-us prompt, then the level-end popups, which go straight to the final
    // ones on a mini-game level.
    LeaveTheSale(cumulativeLevel);
}
