// The scale station of a scale level: the basket of produce, the scale and the bag the weighed produce
// leaves in. Inactive until the level enables it; relays the scale's events.
#pragma once

#include "game/config/LevelConfig.h"
#include "game/store/Fruit.h"
#include "game/store/FruitBag.h"
#include "game/store/FruitBasket.h"
#include "game/store/ScaleMachine.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

#include <vector>

class ScaleFeatureSet : public engine::Component {
public:
    // Scene-wired.
    engine::Ref<FruitBasket> fruitBasket;
    engine::Ref<ScaleMachine> scaleMachine;
    engine::Ref<FruitBag> fruitBag;
    // Indexed by FruitType.
    std::vector<FruitTemplate> fruitTemplates;

    engine::Event<> onComplete;
    engine::Event<> onItemPlaced;

    void Enable(const ScaleLevelConfig& scaleConfig);
    // The basket back off the counter, the scale to the left, the bag in.
    void GoBack();
    engine::Vector3 GetScalePosition() const;
    engine::Vector3 GetBasketPosition() const;
};
