// CosmeticShopHelper: which money skins, backgrounds and drawers the player owns and which of each is in use,
// the random picks among the locked ones, and putting the chosen looks on — the banknotes (through
// onSelectionChange, which the money spawner follows), the store's floors and walls, the drawer.
//
// Saved (ints): "CosmeticShopMoneyUnlock_<id>", "CosmeticShopEnvUnlock_<id>",
// "CosmeticShopRegisterUnlock_<id>" are 1 once the item is owned; "CosmeticShopMoneySelect",
// "CosmeticShopEnvSelect", "CosmeticShopRegisterSelect" hold the id in use (default 0). Ownership only grows.
//
// When the scene starts, the saved money skin and background are put on again.
#pragma once

#include "game/money/BanknoteMaterials.h"
#include "game/progression/CosmeticType.h"
#include "game/progression/ShopConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/render/Material.h"
#include "platform/ui/Sprite.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CashRegister;

namespace engine {
class MeshRenderer;
}

class CosmeticShopHelper : public engine::Component {
public:
    static constexpr const char* MoneyUnlockKey = "CosmeticShopMoneyUnlock_";
    static constexpr const char* EnvUnlockKey = "CosmeticShopEnvUnlock_";
    static constexpr const char* RegisterUnlockKey = "CosmeticShopRegisterUnlock_";
    static constexpr const char* MoneySelectKey = "CosmeticShopMoneySelect";
    static constexpr const char* EnvSelectKey = "CosmeticShopEnvSelect";
    static constexpr const char* RegisterSelectKey = "CosmeticShopRegisterSelect";

    // Rolls a uniform integer in 0 … n − 1.
    using Roll = std::function<int(int n)>;

    // A chest's pick: a locked background or money skin.
    struct RandomItem {
        int id = 0;
        bool isMoney = false;
        engine::Sprite image;
    };

    // Raised with the new money skin's id whenever the money skin is set (also at start-up).
    engine::Event<int> onSelectionChange;
    // Scene-wired. The catalogue; without looks it still knows the ids.
    ShopConfig shopConfig = ShopConfig::Plain();
    engine::Ref<CashRegister> cashRegister;
    // The store surfaces a background restyles: entry i is every renderer drawn with the scene's material
    // i (0 the floors, 1 the walls), restyled with entry i of the background's material list.
    std::vector<std::vector<engine::Ref<engine::MeshRenderer>>> environmentMaterials;

    // [SECTION] Ownership and selection, by kind
    bool IsMoneyUnlocked(int id) const { return IsUnlocked(CosmeticType::money, id); }
    bool IsEnvUnlocked(int id) const { return IsUnlocked(CosmeticType::environment, id); }
    bool IsRegisterUnlocked(int id) const { return IsUnlocked(CosmeticType::cash_register, id); }
    void SetMoneyUnlocked(int id) { SetUnlocked(CosmeticType::money, id); }
    void SetEnvUnlocked(int id) { SetUnlocked(CosmeticType::environment, id); }
    void SetRegisterUnlocked(int id) { SetUnlocked(CosmeticType::cash_register, id); }
    int GetLastSelectedMoney() const { return GetLastSelected(CosmeticType::money); }
    int GetLastSelectedEnv() const { return GetLastSelected(CosmeticType::environment); }
    int GetLastSelectedRegister() const { return GetLastSelected(CosmeticType::cash_register); }
    // Saves the id and raises onSelectionChange.
    void SetLastSelectedMoney(int id);
    // Saves the id and restyles the store's floors and walls.
    void SetLastSelectedEnv(int id);
    // Saves the id and puts that drawer on.
    void SetLastSelectedRegister(int id);
    std::vector<int> GetLockedMoneys() const { return GetLocked(CosmeticType::money); }
    std::vector<int> GetLockedEnvironments() const { return GetLocked(CosmeticType::environment); }
    std::vector<int> GetLockedCashRegisters() const { return GetLocked(CosmeticType::cash_register); }
    bool HasLockedMoneys() const { return !GetLockedMoneys().empty(); }
    bool HasLockedEnviromnents() const { return !GetLockedEnvironments().empty(); }
    bool HasLockedCashRegisters() const { return !GetLockedCashRegisters().empty(); }

    // The same, for a kind given as a value; `undefined` is never owned, has no items and saves nothing.
    bool IsUnlocked(CosmeticType type, int id) const;
    void SetUnlocked(CosmeticType type, int id);
    int GetLastSelected(CosmeticType type) const;
    void SetLastSelected(CosmeticType type, int id);
    // The ids of the kind's locked items, in catalogue order.
    std::vector<int> GetLocked(CosmeticType type) const;
    // How many items of the kind the catalogue has.
    int Count(CosmeticType type) const;
    // How many of the kind are owned (the catalogue's count minus the locked ones).
    int OwnedCount(CosmeticType type) const { return Count(type) - static_cast<int>(GetLocked(type).size()); }

    // [SECTION] Looks and picks
    // The banknote looks of the money skin in use; nothing when the catalogue has no looks.
    std::optional<BanknoteMaterials> GetBanknoteMaterial() const;
    // The picture of an item; empty when there is none.
    engine::Sprite GetImage(CosmeticType type, int id) const;
    // A uniformly random locked id of the kind, or −1 when everything is owned.
    int GetRandomLockedItem(CosmeticType type, const Roll& roll = {});
    // The chest's pick: the locked backgrounds, then the locked money skins (drawers never), one of them
    // drawn uniformly; nothing when both lists are empty.
    std::optional<RandomItem> GetRandomItem(const Roll& roll = {});

    // Makes the saved background's looks show on the scene's surfaces.
    void ApplyEnvironment(int id);
    // Surfaces built after the scene was (entries as in environmentMaterials): they join the lists and
    // take the background in use.
    void AddEnvironmentSurfaces(const std::vector<std::vector<engine::Ref<engine::MeshRenderer>>>& surfaces);

protected:
    void Start() override;

private:
    static std::string UnlockKey(CosmeticType type, int id);
    static const char* SelectKey(CosmeticType type);
    int Draw(int n, const Roll& roll);

    // The store's own look of each surface, remembered the first time a background replaces it.
    std::vector<std::vector<std::optional<engine::Material>>> _ownMaterials;
    // The background last put on; none before the first.
    std::optional<int> _appliedEnvironment;
};
