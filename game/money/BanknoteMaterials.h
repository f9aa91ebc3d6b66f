// One money skin: the look of each banknote value. Coins have no skin; they keep their own look.
#pragma once

#include "platform/base/Decimal.h"
#include "platform/render/Material.h"

struct BanknoteMaterials {
    engine::Material Dollar1;
    engine::Material Dollar5;
    engine::Material Dollar10;
    engine::Material Dollar20;
    engine::Material Dollar50;

    // By the value's whole part: 5, 10, 20 and 50 have their own; everything else, 1 included, Dollar1.
    const engine::Material& GetMaterialFor(const engine::Decimal& value) const;
};
