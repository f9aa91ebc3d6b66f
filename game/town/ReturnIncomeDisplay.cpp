// The return screen's texts.
#include "game/town/ReturnIncomeDisplay.h"

#include "game/town/ReturnIncomeCalculator.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <limits>
#include <string>

// Fills the return screen once, at its start. RenderReturnScreen has the calculator work the idle
// income out afresh, switches the object off when that is zero, and otherwise writes whichever of
// the three labels are set.
void ReturnIncomeDisplay::Start() {
    RenderReturnScreen();
}

void ReturnIncomeDisplay::RenderReturnScreen() {
    _idleIncome = returnIncomeCalculator ? returnIncomeCalculator->CalculateIdleIncome() : 0;
    _multiplier = ReturnIncomeCalculator::GetMultiplier();
    if (_idleIncome == 0) {
        GetSceneObject().SetActive(false);
        return;
    }
    // Multiplied in 64 bits and held to the largest int: 2000000000 × 3 shows 2147483647 rather
    // than overflowing.
    const long long multiplied = std::min<long long>(static_cast<long long>(_idleIncome) * _multiplier,
                                                     std::numeric_limits<int>::max());
    if (multiplierText)
        multiplierText->text = "<sprite=0>\tX" + std::to_string(_multiplier);
    if (defaultIncomeText)
        defaultIncomeText->text = AmountPrefix + std::to_string(_idleIncome);
    if (multipliedIncomeText)
        multipliedIncomeText->text = AmountPrefix + std::to_string(multiplied);
}
