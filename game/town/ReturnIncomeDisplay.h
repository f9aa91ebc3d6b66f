// ReturnIncomeDisplay: the return screen's texts. When it starts it asks the calculator for the idle income;
// with none it hides its own object at once, otherwise it shows the plain and the multiplied amounts and
// the multiplier.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Label;
}
class ReturnIncomeCalculator;

class ReturnIncomeDisplay : public engine::Component {
public:
    // Before the icon and after it, in both amounts.
    static constexpr const char* AmountPrefix = "    <sprite=0>  ";

    engine::Ref<ReturnIncomeCalculator> returnIncomeCalculator;
    engine::Ref<engine::Label> defaultIncomeText;
    engine::Ref<engine::Label> multipliedIncomeText;
    engine::Ref<engine::Label> multiplierText;

    void RenderReturnScreen();
    int IdleIncome() const { return _idleIncome; }
    int Multiplier() const { return _multiplier; }

protected:
    void Start() override;

private:
    int _idleIncome = 0;
    int _multiplier = 0;
};
