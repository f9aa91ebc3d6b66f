// The basket of produce that slides onto the counter for a scale level, one piece at each of its places.
// With "scalable_item_variance" v (a percentage) the first third of the pieces alternate between sizes
// 1 + v/100 and 1 − v/100; the rest are of size 1.
#pragma once

#include "game/config/FruitType.h"
#include "game/config/LevelConfig.h"
#include "game/store/Fruit.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

#include <optional>
#include <vector>

class FruitBasket : public engine::Component {
public:
    static constexpr float CounterZ = -1.65f;
    static constexpr float SlideInDuration = 0.5f;
    static constexpr float RestZ = -3.65f;
    static constexpr float GoBackDuration = 1.5f;

    // Scene-wired.
    std::vector<engine::Ref<engine::SceneObject>> positions;

    // Slides in and fills every place with a piece of `type` made by `fruitTemplate`.
    void Enable(const FruitTemplate& fruitTemplate, FruitType type);
    void GoBack();

    const std::vector<engine::Ref<Fruit>>& Pieces() const { return _pieces; }
    // The sizes of `count` pieces for a variance of `variancePercent`.
    static std::vector<float> PieceSizes(int count, int variancePercent);
    // The remote variance; 0 when outside 0–99 (with one line in the log when `report`).
    static int Variance(bool report = true);
    // A set of pieces (indices into `sizes`) whose weight matches the target within the scale's tolerance,
    // the fewest pieces first; none when no set does.
    static std::optional<std::vector<int>> FindWeighing(const ScaleLevelConfig& config,
                                                        const std::vector<float>& sizes);

private:
    std::vector<engine::Ref<Fruit>> _pieces;
};
