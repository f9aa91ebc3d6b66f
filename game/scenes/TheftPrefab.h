// The thief level's scene parts: the alarm rail on the counter (its red button and the sweeping hand),
// the choice panel after a missed alarm and the newspaper page that ends the level.
#pragma once

#include "platform/engine/Math.h"

struct LevelSceneObjects;

namespace TheftLayout {
// The alarm rail lies across the counter top, between the customer's side and the drawer, where the alarm
// view (the camera turned to 37.5°) shows it below the thief.
inline constexpr float AlarmButtonZ = -1.3f;
// The thief's demand while it is handed over stands here (the speech bubble shown downside).
inline constexpr engine::Vector3 DemandBubbleDown{0.44f, 1.22f, -0.8f};
} // namespace TheftLayout

// Runs after BuildLevelUi (and the level-end panels in it) and BuildLevelLayout.
void BuildTheft(LevelSceneObjects& objects);
