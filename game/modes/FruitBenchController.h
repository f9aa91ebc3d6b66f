// FruitBenchController: the places on the counter that won produce hops to, in order.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

#include <vector>

class FruitBenchController : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> targetList;
};
