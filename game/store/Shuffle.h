// A uniformly random order of a list (Fisher–Yates) drawn from one of the engine's generators.
#pragma once

#include "platform/engine/Random.h"

#include <utility>
#include <vector>

template <class T>
void Shuffle(std::vector<T>& items, engine::RandomGenerator& random) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
        const int j = random.Range(0, i + 1);
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
    }
}
