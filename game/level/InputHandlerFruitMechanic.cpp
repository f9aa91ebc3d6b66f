// The input handler's rule in the fruit mini-game: a finger held down keeps the hopper's gate open and the
// produce pouring; lifting it closes the gate, which stops the gauge's needle once it is down.
#include "game/level/InputHandler.h"
#include "game/modes/FruitsBlocker.h"
#include "game/modes/FruitsMechanicController.h"
#include "game/modes/IndicatorController.h"
#include "platform/engine/Time.h"
#include "platform/render/Input.h"
#include "platform/ui/UiInput.h"

void InputHandler::SetFruitMechanic(FruitsMechanicController& controller, FruitsBlocker& blocker,
                                    IndicatorController& indicator) {
    fruitsMechanic = controller;
    _fruitsBlocker = blocker;
    _indicatorController = indicator;
}

void InputHandler::FruitMechanicStep() {
    FruitsBlocker* blocker = _fruitsBlocker.Get();
    if (!blocker)
        return;
    // A press on the interface (a button) is the interface's.
    if (engine::Input::PointerPressed() && !engine::UiInput::PointerConsumed()) {
        _holdingFruitGate = true;
        blocker->BlockUp([indicator = _indicatorController] {
            if (indicator)
                indicator->MoveIndicator(IndicatorCase::Play);
        });
    }
    if (!_holdingFruitGate)
        return;
    if (engine::Input::PointerHeld()) {
        // The timer carries over between holds.
        _timer += engine::Time::DeltaTime();
        if (_timer > spawnDelay && blocker->IsOpen()) {
            if (fruitsMechanic)
                fruitsMechanic->SpawnFruit();
            _timer = 0;
        }
    }
    if (engine::Input::PointerReleased()) {
        _holdingFruitGate = false;
        blocker->BlockDown([indicator = _indicatorController] {
            if (indicator)
                indicator->PauseIndicator();
        });
    }
}
