// Makes the banknotes and coins of a level and the card of card-paying customers, dresses banknotes in the
// selected money skin, and answers the denomination questions the drawer and the hints ask.
//
// Looks are the scene's business: the scene builder wires `moneyFactory`, which builds the object of a
// piece of a given value (meshes, colours, banknote face, a BoxCollider sized to the piece) as a child of
// the spawner and returns it; the spawner then adds the `Money` behaviour. Without a factory a piece is a
// bare object with a unit collider (headless tests).
#pragma once

#include "game/money/BanknoteMaterials.h"
#include "game/money/Money.h"
#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

#include <functional>
#include <optional>
#include <vector>

class MoneySpawner : public engine::Component {
public:
    using MoneyFactory =
        std::function<engine::SceneObject&(const engine::Decimal& value, engine::Transform& parent)>;
    using CardFactory = std::function<engine::SceneObject&(engine::Transform& parent)>;
    // The money skin the player selected; nothing keeps the banknotes' own look.
    using MoneySkinSource = std::function<std::optional<BanknoteMaterials>()>;

    // Scene-wired.
    MoneyFactory moneyFactory;
    // Builds the customer's payment card; the card terminal's code adds the card's behaviour.
    CardFactory cardFactory;
    MoneySkinSource selectedMoneySkin;

    // Every banknote made here, in order, so a new skin can re-dress them; never shrinks.
    std::vector<engine::Ref<Money>> allBanknoteSpawned;

    // A new piece of `value` (one of the ten denominations) at the spawner, collider off. Banknotes get the
    // selected skin. The reference is valid this frame; keep an engine::Ref<Money> across frames.
    Money& SpawnMoney(const engine::Decimal& value);
    // The customer's card, at the spawner. A scene without a card factory is a set-up error: it is logged
    // and a bare object stands in.
    engine::SceneObject& SpawnCard();
    // Gives `money` the selected skin's look for `value`.
    void ApplyMaterial(Money& money, const engine::Decimal& value);
    // The player picked another skin (the id is not needed): every banknote in sight is re-dressed; hidden
    // ones keep their look. The scene subscribes it, with the spawner as owner, to the cosmetics event.
    void Cosmetic_OnSelectionChange(int id);

    // See Denominations.
    static engine::Decimal GetNearestLowerMoney(const engine::Decimal& value);
    static engine::Decimal GetHighestMoneyToPayBack(const engine::Decimal& amount);
};
