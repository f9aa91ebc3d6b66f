// ProgressBarPanel: the row of level markers of the current day on the HUD: levels played, the one being
// played (with a frame around it) and those still to come; markers beyond the day's level count are hidden.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

#include <vector>

namespace engine {
class Image;
class UiRect;
} // namespace engine

class ProgressBarPanel : public engine::Component {
public:
    // One marker per level slot of a day, in order.
    std::vector<engine::Ref<engine::Image>> Levels;
    engine::Color Finished = engine::Color::FromHex("#5BC85B");
    engine::Color Current = engine::Color::FromHex("#F7B500");
    engine::Color NotPlayed = engine::Color::FromHex("#D9D9D9");
    // The frame moved under the current level's marker, stretched over it.
    engine::Ref<engine::UiRect> CurrentLevelIndicator;
    // Above 0: the shown markers are laid out in a row centred on the panel, this far apart (canvas
    // units), so a short day's row sits in the middle too.
    float markerSpacing = 0;

    // level: 1-based within the day; totalLevels: the day's level count.
    void Render(int level, int totalLevels);
};
