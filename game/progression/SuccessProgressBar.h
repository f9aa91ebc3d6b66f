// SuccessProgressBar: the bar inside the level-complete panel that shows how close the player is to the
// next product category: the category's picture fills from the previous sale's share to this sale's, and
// the percentage counts up with it (ending at 100 above 98 %).
#pragma once

#include "game/config/CategoryConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Image;
class Label;
} // namespace engine

class SuccessProgressBar : public engine::Component {
public:
    static constexpr float FillDelay = 0.5f;
    static constexpr float FillDuration = 0.5f;
    static constexpr float CountStep = 0.01f;

    // Scene-wired. The fill image fills from 0 to 1 over the background.
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Label> titleText;
    engine::Ref<engine::Label> percentText;

    // A range of zero width shows a full bar at 100 %.
    void SetData(int totalSaleCount, const CategoryConfig& nextCategory);

    // The fractions of the last SetData.
    float StartFraction() const { return _start; }
    float TargetFraction() const { return _target; }

private:
    engine::Routine CountUp(float start, float target);

    float _start = 0;
    float _target = 0;
    engine::RoutineHandle _count;
};
