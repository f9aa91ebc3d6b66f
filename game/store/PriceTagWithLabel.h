// A price label standing on the counter for a rush hour's quick sales: "$12.35".
#pragma once

#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/render/TextMesh.h"

class PriceTagWithLabel : public engine::Component {
public:
    // Scene-wired.
    engine::Ref<engine::TextMesh> Label;

    void SetPrice(const engine::Decimal& price);
};
