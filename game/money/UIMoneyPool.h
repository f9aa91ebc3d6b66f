// UIMoneyPool: the flight of small money icons towards the HUD's balance that the reward panels play when
// money is earned.
//
// The first flight builds 40 icons under the pool from `moneyIconTemplate`; later flights reuse them, and
// a flight asked for while one is running restarts the same icons. Each icon appears around the source,
// waits up to 1 s, grows, flies to `moneyTarget` and hides: a flight hides its 40 icons within
// MaxFlightSeconds. The icons' tweens belong to the icons, so they die with the pool.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

#include <functional>
#include <vector>

namespace engine {
class SceneObject;
class Transform;
class UiRect;
} // namespace engine

class UIMoneyPool : public engine::Component {
public:
    static constexpr int IconCount = 40;
    // The spread of the icons around the source, in canvas units: x in [−150, 150), y in [−50, 50).
    static constexpr int SpreadX = 150;
    static constexpr int SpreadY = 50;
    static constexpr float MaxWait = 1.0f;
    static constexpr float GrowMin = 0.02f, GrowMax = 0.2f;
    static constexpr float FlightMin = 0.45f, FlightMax = 0.85f;
    static constexpr float GrowScale = 1.7f, ArrivalScale = 1.1f;
    // The flight's scale runs this much longer than its move.
    static constexpr float ArrivalScaleExtra = 0.2f;
    static constexpr float MaxFlightSeconds = MaxWait + GrowMax + FlightMax + ArrivalScaleExtra;

    // Builds one money icon (an interface element) under `parent`.
    using IconTemplate = std::function<engine::SceneObject&(engine::Transform& parent)>;

    // Scene-wired.
    IconTemplate moneyIconTemplate;
    engine::Ref<engine::UiRect> moneyTarget;
    // The pooled icons, built by the first flight.
    std::vector<engine::Ref<engine::SceneObject>> moneyList;

    // Plays a flight from a screen point (an element's world position) to the target raised by
    // `targetOffset` canvas units.
    void AnimateMoneyIncome(engine::Vector2 source, float targetOffset = 0);
    // Icons of the last flight still on the screen.
    int VisibleIconCount() const;

private:
    void BuildIcons();
};
