// GemAnimator: gems flying from a reward button to the balance when idle income is collected.
//
// On the calculator's OnDefaultReward the flight starts at `defaultBtn`, on OnAdReward at `adBtn`. The first
// flight creates a pool of 40 copies of `gemTemplate` under this object; every flight animates all of them:
// each appears at scale 0 somewhere around the button (up to 150 units across, 50 up and down), waits up to
// a second, grows to 1.7 in 0.02 to 0.2 s, flies to `target` in 0.45 to 0.85 s while settling to 1.1, and
// hides. The tweens belong to the gems, so they end with the scene.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"

#include <vector>

namespace engine {
class Image;
class SceneObject;
class UiRect;
} // namespace engine
class ReturnIncomeCalculator;

class GemAnimator : public engine::Component {
public:
    static constexpr int PoolSize = 40;

    // An inactive gem image to copy.
    engine::Ref<engine::Image> gemTemplate;
    engine::Ref<engine::UiRect> target;
    engine::Ref<engine::UiRect> defaultBtn;
    engine::Ref<engine::UiRect> adBtn;
    engine::Ref<ReturnIncomeCalculator> returnIncomeCalculator;

    // Sends the pool's gems from `source` to the target.
    void Animate(engine::UiRect& source);
    // The pool (empty before the first flight).
    const std::vector<engine::Ref<engine::SceneObject>>& Pool() const { return _pool; }

protected:
    void Start() override;

private:
    void FillPool();

    std::vector<engine::Ref<engine::SceneObject>> _pool;
    engine::RandomGenerator _random{0x6E35u};
};
