// The day's level markers.
#include "game/ui/ProgressBarPanel.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

void ProgressBarPanel::Render(int level, int totalLevels) {
    bool indicatorPlaced = false;
    for (std::size_t index = 0; index < Levels.size(); ++index) {
        engine::Image* marker = Levels[index].Get();
        if (!marker)
            continue;
        const int i = static_cast<int>(index) + 1;
        marker->GetSceneObject().SetActive(i <= totalLevels);
        if (i == level) {
            marker->color = Current;
            if (CurrentLevelIndicator) {
                CurrentLevelIndicator->GetTransform().SetParent(&marker->GetTransform(), false);
                CurrentLevelIndicator->StretchToParent(0);
                CurrentLevelIndicator->GetSceneObject().SetActive(true);
                indicatorPlaced = true;
            }
        } else {
            marker->color = i > level ? NotPlayed : Finished;
        }
    }
    // A level past the markers has no marker to frame.
    if (CurrentLevelIndicator && !indicatorPlaced)
        CurrentLevelIndicator->GetSceneObject().SetActive(false);
}
