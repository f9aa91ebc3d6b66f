// The basket's pieces and its slides.
#include "game/store/FruitBasket.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/store/ScaleMachine.h"
#include "platform/base/Log.h"
#include "platform/engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Counts n down through the first third, so its odd and even values give the larger and smaller
// size in turn. With 9 pieces and 20 percent, n runs 3, 2, 1 and gives 1.2, 0.8, 1.2, then six
// pieces of 1. Below three pieces n starts at 0 and all are of size 1.
std::vector<float> FruitBasket::PieceSizes(int count, int variancePercent) {
    const float v = static_cast<float>(variancePercent) / 100.0f;
    int n = count / 3;
    std::vector<float> sizes;
    for (int i = 0; i < count; ++i) {
        if (n > 0) {
            sizes.push_back(n % 2 == 1 ? 1 + v : 1 - v);
            --n;
        } else {
            sizes.push_back(1);
        }
    }
    return sizes;
}

std::optional<std::vector<int>> FruitBasket::FindWeighing(const ScaleLevelConfig& config,
                                                          const std::vector<float>& sizes) {
    // Every set of up to 20 pieces, in ascending size of the set.
    const std::size_t count = std::min<std::size_t>(sizes.size(), 20);
    std::optional<std::vector<int>> best;
    // Each bit of `set` stands for one piece, and starting at 1 leaves out the empty set. Set 5
    // (binary 101) weighs pieces 0 and 2. Each further piece doubles the work; 20 pieces already
    // mean about a million sets.
    for (std::uint32_t set = 1; set < (1u << count); ++set) {
        float weight = 0;
        std::vector<int> pieces;
        for (std::size_t i = 0; i < count; ++i)
            if (set & (1u << i)) {
                weight += config.pieceWeight * sizes[i];
                pieces.push_back(static_cast<int>(i));
            }
        // Only a strictly smaller set replaces the best, so among sets of equal count the first
        // one found stays.
        if (std::fabs(config.targetWeight - weight) < ScaleMachine::Tolerance &&
            (!best || pieces.size() < best->size()))
            best = std::move(pieces);
    }
    return best;
}

int FruitBasket::Variance(bool report) {
    const int variance = RemoteConfigAPI::ScalableItemVariance();
    // At 100 the small pieces would shrink to size 0 and weigh nothing, so 99 is the highest value
    // let through.
    if (variance < 0 || variance > 99) {
        if (report)
            engine::Log::Warning(
                "scalable_item_variance {} is not a percentage of 0 to 99; the pieces are all "
                "of one size",
                variance);
        return 0;
    }
    return variance;
}

void FruitBasket::Enable(const FruitTemplate& fruitTemplate, FruitType type) {
    engine::tween::MoveZ(GetTransform(), CounterZ, SlideInDuration);
    // The level's check has reported a bad variance already.
    const std::vector<float> sizes = PieceSizes(static_cast<int>(positions.size()), Variance(false));
    _pieces.clear();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (!positions[i] || !fruitTemplate)
            continue;
        engine::SceneObject& object = fruitTemplate(GetTransform());
        object.GetTransform().SetPosition(positions[i]->GetTransform().Position());
        Fruit* fruit = object.GetComponent<Fruit>();
        if (!fruit)
            fruit = &object.AddComponent<Fruit>();
        fruit->MyType = type;
        // Sizes go by place, so an unset place uses up its size and _pieces can end up shorter
        // than `positions`.
        fruit->SetSize(sizes[i]);
        _pieces.emplace_back(*fruit);
    }
}

void FruitBasket::GoBack() {
    // The basket is switched off only when the slide has ended; doing it at once would make it
    // vanish from the counter.
    engine::tween::MoveZ(GetTransform(), RestZ, GoBackDuration).OnComplete([this] {
        GetSceneObject().SetActive(false);
    });
}
