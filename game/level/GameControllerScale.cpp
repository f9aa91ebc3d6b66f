// The level controller's weighing: the customer asks for a weight of produce, the player drags pieces from
// the basket onto the scale until it matches, and the sale goes on with the filled bag.
#include "game/level/ApplicationManager.h"
#include "game/level/GameController.h"
#include "game/money/TutorialCanvas.h"
#include "game/store/FruitBasket.h"
#include "game/store/ScaleFeatureSet.h"
#include "game/ui/UIController.h"
#include "platform/base/Log.h"

namespace {

ApplicationManager* Manager() {
    return ApplicationManager::instance.Get();
}

} // namespace

// A scale record the basket cannot weigh (unknown produce, pieces that weigh nothing, a target no set of
// pieces reaches) is sold as a plain sale, with one line in the log.
void GameController::CheckScaleLevel() {
    _isScaleLevel = false;
    _requiresScaleTutorial = false;
    if (!_levelConfig.scaleLevelConfig)
        return;
    const ScaleLevelConfig& config = *_levelConfig.scaleLevelConfig;
    std::string problem;
    if (!IsFruitType(static_cast<int>(config.fruitType)))
        problem = "its produce is none of the ten kinds";
    else if (!(config.pieceWeight > 0))
        problem = "its pieces weigh nothing";
    else if (!scaleFeature || !scaleFeature->fruitBasket)
        problem = "the store has no scale";
    else if (!FruitBasket::FindWeighing(
                 config,
                 FruitBasket::PieceSizes(static_cast<int>(scaleFeature->fruitBasket->positions.size()),
                                         FruitBasket::Variance())))
        problem = "no set of the basket's pieces weighs its total";
    if (!problem.empty()) {
        engine::Log::Warning("Day {} level {} cannot be weighed ({}); it is sold as a plain sale", _day,
                             _level, problem);
        return;
    }
    _isScaleLevel = true;
    _requiresScaleTutorial = Manager() && !Manager()->DidShowScaleTutorial();
}

engine::Routine GameController::ShowScale() {
    const ScaleLevelConfig config = *_levelConfig.scaleLevelConfig;
    co_await engine::WaitForSeconds{WalkInDelay};
    if (uiController)
        uiController->ShowSpeechBubble(config.fruitType, config.targetWeight, false);
    co_await engine::WaitForSeconds{SpeechBubbleDelay};

    MoveCameraToGamePosition();
    if (uiController)
        uiController->ShowSpeechBubble(config.fruitType, config.targetWeight, true);
    ScaleFeatureSet& scale = *scaleFeature;
    scale.Enable(config);
    scale.onComplete.AddListener(*this, [this] { Scale_OnComplete(); });
    SetGameState(GameState::MoveFruit);
    SetInputEnabled(true);
    if (!_requiresScaleTutorial)
        co_return;

    co_await engine::WaitForSeconds{ScaleHintDelay};
    if (tutorialCanvas)
        tutorialCanvas->ShowBasketToScale(scale.GetBasketPosition(), scale.GetScalePosition());
    scale.onItemPlaced.AddListener(*this, [this] {
        StopRoutine(_scaleTutorialReminder);
        if (tutorialCanvas)
            tutorialCanvas->Hide();
        // The piece that completes the weight is reported after the match: no reminder then.
        if (scaleFeature && scaleFeature->scaleMachine && scaleFeature->scaleMachine->IsComplete())
            return;
        _scaleTutorialReminder = StartRoutine(RemindScaleTutorial());
    });
    scale.onComplete.AddListener(*this, [this] { StopRoutine(_scaleTutorialReminder); });
}

engine::Routine GameController::RemindScaleTutorial() {
    co_await engine::WaitForSeconds{ScaleReminderDelay};
    if (tutorialCanvas && scaleFeature)
        tutorialCanvas->ShowBasketToScale(scaleFeature->GetBasketPosition(),
                                          scaleFeature->GetScalePosition());
}

void GameController::Scale_OnComplete() {
    SetInputEnabled(false);
    if (tutorialCanvas)
        tutorialCanvas->Hide();
    StartRoutine(ProceedToGameFlow());
    if (_requiresScaleTutorial)
        if (ApplicationManager* manager = Manager())
            manager->SetScaleTutorialShowed();
}

engine::Routine GameController::ProceedToGameFlow() {
    co_await engine::WaitForSeconds{ScaleDoneDelay};
    if (uiController)
        uiController->HideSpeechBubble();
    if (scaleFeature)
        scaleFeature->GoBack();
    StartRoutine(LookAtTheProduct(ProductAfterScaleDelay));
}
