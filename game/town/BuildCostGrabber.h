// BuildCostGrabber: the plot price on the buy button, "    <sprite=0> " and the price, drawn when it starts.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Label;
}
class ConfigAPI;

class BuildCostGrabber : public engine::Component {
public:
    static constexpr const char* PricePrefix = "    <sprite=0> ";

    engine::Ref<engine::Label> priceLabel;
    engine::Ref<ConfigAPI> configAPI;

protected:
    void Start() override;
};
