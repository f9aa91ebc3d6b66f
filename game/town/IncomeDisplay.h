// IncomeDisplay: the town's hourly income as "3/h", drawn when it starts and on every change.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Label;
}
class IncomeManager;

class IncomeDisplay : public engine::Component {
public:
    engine::Ref<engine::Label> incomeText;
    engine::Ref<IncomeManager> incomeManager;

protected:
    void Start() override;

private:
    void Render(int income);
};
