// The day's level markers.
#include "game/ui/ProgressBarPanel.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

#include <algorithm>

// Walks the marker row once per call and derives each marker's visibility, place and colour from
// its 1-based slot number, compared with level and totalLevels. The current level's marker also
// takes the shared frame as a child, and the frame is hidden when no marker took it.
void ProgressBarPanel::Render(int level, int totalLevels) {
    // Bounded by the row's size, so a day with more levels than markers is centred on the markers
    // that exist.
    const int shown = std::clamp(totalLevels, 0, static_cast<int>(Levels.size()));
    bool indicatorPlaced = false;
    for (std::size_t index = 0; index < Levels.size(); ++index) {
        engine::Image* marker = Levels[index].Get();
        if (!marker)
            continue;
        const int i = static_cast<int>(index) + 1;
        marker->GetSceneObject().SetActive(i <= totalLevels);
        // With 4 markers shown and a spacing of 10 the middle is 2.5, so they land at -15, -5, 5
        // and 15.
        if (markerSpacing > 0 && i <= shown)
            if (auto* rect = marker->GetComponent<engine::UiRect>())
                rect->SetAnchoredPositionX((static_cast<float>(i) - (static_cast<float>(shown) + 1) / 2) *
                                           markerSpacing);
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
