// DailyObjectivesEntryTargetView: an objective's task on its row — "Earn $5", a progress bar and "3/5".
#pragma once

#include "game/liveops/ObjectiveInfoViewModel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class SimpleProgressBar;
namespace engine {
class Label;
}

class DailyObjectivesEntryTargetView : public engine::Component {
public:
    // Scene-wired.
    engine::Ref<engine::Label> DailyObjectiveDescription;
    engine::Ref<SimpleProgressBar> Bar;
    engine::Ref<engine::Label> Current;

    // The task's text with its target, the bar at Current / Target (full for a target of 0 or less), the
    // count; then the view is shown.
    void Render(const ObjectiveInfoViewModel& info);
};
