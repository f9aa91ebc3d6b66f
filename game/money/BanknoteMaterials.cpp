// Picking a skin's banknote look by value.
#include "game/money/BanknoteMaterials.h"

// Picks the look by whole part, so 5.75 would get Dollar5 and zero or a negative value Dollar1;
// the returned reference points into this struct.
const engine::Material& BanknoteMaterials::GetMaterialFor(const engine::Decimal& value) const {
    switch (engine::Decimal::Truncate(value).ToInt64()) {
    case 5:
        return Dollar5;
    case 10:
        return Dollar10;
    case 20:
        return Dollar20;
    case 50:
        return Dollar50;
    default:
        return Dollar1;
    }
}
