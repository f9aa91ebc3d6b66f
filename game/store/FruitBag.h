// The filled bag that comes in from the left once the weighing is done: pieces of the weighed produce
// peeking out of it, standing where the product stands.
#pragma once

#include "game/config/FruitType.h"
#include "game/store/Fruit.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

#include <vector>

class FruitBag : public engine::Component {
public:
    static constexpr float ComeInDistance = 3.0f;
    static constexpr float ComeInDuration = 1.0f;

    // Scene-wired.
    std::vector<engine::Ref<engine::SceneObject>> positions;

    // Fills every place with a piece of `type`.
    void Enable(const FruitTemplate& fruitTemplate, FruitType type);
    // From 3 to the left of its place, active, back to its place.
    void ComeIn();
};
