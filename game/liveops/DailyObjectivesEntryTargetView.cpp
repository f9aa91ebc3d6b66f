// An objective's task text, bar and count.
#include "game/liveops/DailyObjectivesEntryTargetView.h"

#include "game/services/Localiser.h"
#include "game/ui/SimpleProgressBar.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Label.h"

#include <fmt/format.h>

void DailyObjectivesEntryTargetView::Render(const ObjectiveInfoViewModel& info) {
    if (DailyObjectiveDescription)
        DailyObjectiveDescription->text = Localiser::Get(info.DailyObjectiveKey, info.Target);
    if (Bar) {
        // Progress 0 of a target 0 is a met objective: a full bar rather than a division by zero.
        const float fraction =
            info.Target > 0 ? static_cast<float>(static_cast<double>(info.Current) / info.Target) : 1.0f;
        Bar->SetPercent(fraction);
    }
    if (Current)
        Current->text = fmt::format("{}/{}", info.Current, info.Target);
    GetSceneObject().SetActive(true);
}
