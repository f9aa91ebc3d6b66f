// Making money and cards, and dressing banknotes.
#include "game/money/MoneySpawner.h"

#include "game/money/Denominations.h"
#include "platform/base/Log.h"
#include "platform/engine/World.h"

using engine::Decimal;

// Builds pieces of money and payment cards under the spawner and keeps banknotes in the selected
// skin. A new piece gets its object from the wired factory, or a bare one without it, then its
// behaviour and value; banknotes are also dressed and remembered in a list. A later skin change
// walks that list, so a banknote made elsewhere would not be re-dressed.
Money& MoneySpawner::SpawnMoney(const Decimal& value) {
    engine::SceneObject& object =
        moneyFactory ? moneyFactory(value, GetTransform())
                     : engine::CreateObject("Money " + Denominations::Text(value), &GetTransform());
    Money& money = object.AddComponent<Money>();
    money.value = value;
    if (Denominations::IsBanknote(value)) {
        ApplyMaterial(money, value);
        allBanknoteSpawned.emplace_back(money);
    }
    return money;
}

engine::SceneObject& MoneySpawner::SpawnCard() {
    if (cardFactory)
        return cardFactory(GetTransform());
    engine::Log::Error("The money spawner has no card to make");
    return engine::CreateObject("Card", &GetTransform());
}

void MoneySpawner::ApplyMaterial(Money& money, const Decimal& value) {
    if (!selectedMoneySkin)
        return;
    // With no skin selected the material is left alone, so the banknote keeps the look it was
    // built with.
    if (const std::optional<BanknoteMaterials> skin = selectedMoneySkin())
        money.SetMaterial(skin->GetMaterialFor(value));
}

void MoneySpawner::Cosmetic_OnSelectionChange(int /*id*/) {
    if (!selectedMoneySkin)
        return;
    // Asked once and used for the whole pass, so all banknotes dressed here get the same skin.
    const std::optional<BanknoteMaterials> skin = selectedMoneySkin();
    if (!skin)
        return;
    for (const engine::Ref<Money>& banknote : allBanknoteSpawned)
        if (banknote && banknote->IsActiveAndEnabled())
            banknote->SetMaterial(skin->GetMaterialFor(banknote->value));
}

Decimal MoneySpawner::GetNearestLowerMoney(const Decimal& value) {
    return Denominations::GetNearestLowerMoney(value);
}

Decimal MoneySpawner::GetHighestMoneyToPayBack(const Decimal& amount) {
    return Denominations::GetHighestMoneyToPayBack(amount);
}
