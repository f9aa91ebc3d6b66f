// Owning, choosing and putting on the cosmetic looks.
#include "game/progression/CosmeticShopHelper.h"

#include "game/money/CashRegister.h"
#include "game/progression/CosmeticSpriteHelper.h"
#include "platform/base/KeyValueStore.h"
#include "platform/engine/Random.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace {

engine::KeyValueStore& Store() {
    return engine::KeyValueStore::Instance();
}

// Returns null for a negative id or one past the end, so a saved id that no longer fits the
// catalogue can be handled by the caller. The pointer is into the vector and lasts only while that
// is unchanged.
template <class Item>
const Item* ItemAt(const std::vector<Item>& items, int id) {
    if (id < 0 || id >= static_cast<int>(items.size()))
        return nullptr;
    return &items[static_cast<std::size_t>(id)];
}

} // namespace

// [SECTION] Ownership and selection

std::string CosmeticShopHelper::UnlockKey(CosmeticType type, int id) {
    // The key is the kind's prefix followed by the id. `undefined` gives an empty key, which
    // IsUnlocked reads as not owned and SetUnlocked ignores.
    switch (type) {
    case CosmeticType::money:
        return MoneyUnlockKey + std::to_string(id);
    case CosmeticType::environment:
        return EnvUnlockKey + std::to_string(id);
    case CosmeticType::cash_register:
        return RegisterUnlockKey + std::to_string(id);
    case CosmeticType::undefined:
        break;
    }
    return {};
}

const char* CosmeticShopHelper::SelectKey(CosmeticType type) {
    switch (type) {
    case CosmeticType::money:
        return MoneySelectKey;
    case CosmeticType::environment:
        return EnvSelectKey;
    case CosmeticType::cash_register:
        return RegisterSelectKey;
    case CosmeticType::undefined:
        break;
    }
    return nullptr;
}

// Only a stored 1 means owned; an item never saved reads as 0 and is locked. The id is not
// compared with the catalogue.
bool CosmeticShopHelper::IsUnlocked(CosmeticType type, int id) const {
    const std::string key = UnlockKey(type, id);
    return !key.empty() && Store().GetInt(key, 0) == 1;
}

void CosmeticShopHelper::SetUnlocked(CosmeticType type, int id) {
    const std::string key = UnlockKey(type, id);
    if (!key.empty())
        Store().SetInt(key, 1);
}

// Before any choice is saved this returns 0, the first item, whether or not that item is owned.
int CosmeticShopHelper::GetLastSelected(CosmeticType type) const {
    const char* key = SelectKey(type);
    return key ? Store().GetInt(key, 0) : 0;
}

// Goes through the setter of each kind because choosing has an effect beyond saving: money tells
// its listeners, a background repaints the surfaces and a drawer changes the register's skin.
void CosmeticShopHelper::SetLastSelected(CosmeticType type, int id) {
    switch (type) {
    case CosmeticType::money:
        SetLastSelectedMoney(id);
        break;
    case CosmeticType::environment:
        SetLastSelectedEnv(id);
        break;
    case CosmeticType::cash_register:
        SetLastSelectedRegister(id);
        break;
    case CosmeticType::undefined:
        break;
    }
}

void CosmeticShopHelper::SetLastSelectedMoney(int id) {
    // Saved before the event, so a listener that calls GetBanknoteMaterial gets the new look and
    // not the previous one.
    Store().SetInt(MoneySelectKey, id);
    onSelectionChange.Invoke(id);
}

void CosmeticShopHelper::SetLastSelectedEnv(int id) {
    Store().SetInt(EnvSelectKey, id);
    ApplyEnvironment(id);
}

void CosmeticShopHelper::SetLastSelectedRegister(int id) {
    Store().SetInt(RegisterSelectKey, id);
    if (cashRegister)
        cashRegister->SetSkin(id);
}

int CosmeticShopHelper::Count(CosmeticType type) const {
    switch (type) {
    case CosmeticType::money:
        return static_cast<int>(shopConfig.moneyItems.size());
    case CosmeticType::environment:
        return static_cast<int>(shopConfig.environmentItems.size());
    case CosmeticType::cash_register:
        return static_cast<int>(shopConfig.registerItems.size());
    case CosmeticType::undefined:
        break;
    }
    return 0;
}

// Ids come out in ascending order and are read from the store on each call, so a list taken before
// an unlock is out of date after it.
std::vector<int> CosmeticShopHelper::GetLocked(CosmeticType type) const {
    std::vector<int> locked;
    for (int id = 0; id < Count(type); ++id)
        if (!IsUnlocked(type, id))
            locked.push_back(id);
    return locked;
}

// [SECTION] Looks and picks

std::optional<BanknoteMaterials> CosmeticShopHelper::GetBanknoteMaterial() const {
    // A saved id outside the catalogue falls back to item 0; with an empty catalogue there is no
    // material at all.
    const ShopMoneyItem* item = ItemAt(shopConfig.moneyItems, GetLastSelectedMoney());
    if (!item)
        item = ItemAt(shopConfig.moneyItems, 0);
    return item ? item->material.Get() : std::nullopt;
}

engine::Sprite CosmeticShopHelper::GetImage(CosmeticType type, int id) const {
    return CosmeticSpriteHelper::From(shopConfig).Get(type, id).value_or(engine::Sprite{});
}

// n must be at least 1, since std::clamp needs its upper bound not to be below the lower one. Both
// callers return early when nothing is locked.
int CosmeticShopHelper::Draw(int n, const Roll& roll) {
    const int r = roll ? roll(n) : engine::Random::Range(0, n);
    return std::clamp(r, 0, n - 1);
}

// Returns -1 when everything of the kind is owned, so the result must be checked before it is used
// as an id. The item is only picked, not unlocked.
int CosmeticShopHelper::GetRandomLockedItem(CosmeticType type, const Roll& roll) {
    const std::vector<int> locked = GetLocked(type);
    if (locked.empty())
        return -1;
    return locked[static_cast<std::size_t>(Draw(static_cast<int>(locked.size()), roll))];
}

// One draw covers both kinds, laid end to end with backgrounds first, so a uniform roll gives each
// locked item the same chance whatever its kind. With 2 backgrounds and 3 money skins, a roll of 3
// gives moneys[3 - 2], the second locked money skin. The pick is not unlocked here.
std::optional<CosmeticShopHelper::RandomItem> CosmeticShopHelper::GetRandomItem(const Roll& roll) {
    const std::vector<int> backgrounds = GetLockedEnvironments();
    const std::vector<int> moneys = GetLockedMoneys();
    const int total = static_cast<int>(backgrounds.size() + moneys.size());
    if (total == 0)
        return std::nullopt;
    const int r = Draw(total, roll);
    const int backgroundCount = static_cast<int>(backgrounds.size());
    if (r < backgroundCount) {
        const int id = backgrounds[static_cast<std::size_t>(r)];
        return RandomItem{id, false, GetImage(CosmeticType::environment, id)};
    }
    const int id = moneys[static_cast<std::size_t>(r - backgroundCount)];
    return RandomItem{id, true, GetImage(CosmeticType::money, id)};
}

// Paints each group of surfaces with the look of the same index. Groups beyond the look's
// materials, or all groups if there is no look, get their own material back.
void CosmeticShopHelper::ApplyEnvironment(int id) {
    const ShopEnvironmentItem* item = ItemAt(shopConfig.environmentItems, id);
    if (!item)
        item = ItemAt(shopConfig.environmentItems, 0);
    const std::optional<::EnvironmentMaterials> looks =
        item ? item->EnvironmentMaterials.Get() : std::optional<::EnvironmentMaterials>{};
    // The id asked for is kept, even when item 0 stood in for it, so that surfaces added later are
    // painted by the same rule.
    _appliedEnvironment = id;
    // `_ownMaterials` mirrors the groups and renderers index by index. Resizing keeps the entries
    // already there, so originals saved earlier survive when surfaces are added.
    _ownMaterials.resize(environmentMaterials.size());
    for (std::size_t i = 0; i < environmentMaterials.size(); ++i) {
        std::vector<engine::Ref<engine::MeshRenderer>>& renderers = environmentMaterials[i];
        _ownMaterials[i].resize(renderers.size());
        const ShopEnvironmenMaterial* look =
            looks && i < looks->materials.size() ? &looks->materials[i] : nullptr;
        for (std::size_t r = 0; r < renderers.size(); ++r) {
            engine::MeshRenderer* renderer = renderers[r].Get();
            if (!renderer)
                continue;
            std::optional<engine::Material>& own = _ownMaterials[i][r];
            // A surface with no saved original was never repainted, so there is nothing to
            // restore.
            if (!look) {
                if (own)
                    renderer->material = *own;
                continue;
            }
            // The original is saved only once, before the first repaint. Saving it on each call
            // would record the previous background as the surface's own.
            if (!own)
                own = renderer->material;
            // The pattern carries both colours; the surface keeps its own fade and shading.
            engine::Material material = *own;
            material.texture = look->texture;
            // White leaves the texture's colours untinted, while the alpha comes from the
            // original: a surface with alpha 0.5 stays at 0.5.
            material.color = engine::Color{1, 1, 1, own->color.a};
            renderer->material = material;
        }
    }
}

// Merges group by group: surfaces[i] joins group i. New renderers go at the end of their group,
// because inserting them earlier would shift the positions that `_ownMaterials` relies on.
void CosmeticShopHelper::AddEnvironmentSurfaces(
    const std::vector<std::vector<engine::Ref<engine::MeshRenderer>>>& surfaces) {
    if (environmentMaterials.size() < surfaces.size())
        environmentMaterials.resize(surfaces.size());
    for (std::size_t i = 0; i < surfaces.size(); ++i)
        environmentMaterials[i].insert(environmentMaterials[i].end(), surfaces[i].begin(), surfaces[i].end());
    // Putting the same background on again leaves the surfaces that have it as they are.
    if (_appliedEnvironment)
        ApplyEnvironment(*_appliedEnvironment);
}

// Saves the same money id again in order to fire onSelectionChange, so listeners registered by
// then receive the saved choice. The background is applied directly, as its id needs no new save.
void CosmeticShopHelper::Start() {
    SetLastSelectedMoney(GetLastSelectedMoney());
    ApplyEnvironment(GetLastSelectedEnv());
}
