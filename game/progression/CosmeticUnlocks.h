// CosmeticUnlocks: the saved unlocks and selections of the money skins, backgrounds and drawer skins
// ("CosmeticShop<Kind>Unlock_<id>" = 1 once unlocked, "CosmeticShop<Kind>Select" the chosen id).
#pragma once

#include <string_view>

enum class CosmeticKind { Money, Environment, Register };

class CosmeticUnlocks {
public:
    // How many skins of the kind exist.
    static int Count(CosmeticKind kind);
    static bool IsUnlocked(CosmeticKind kind, int id);
    // Skins of the kind, ids 0 … Count − 1, whose unlock key is not 1.
    static int LockedCount(CosmeticKind kind);
    static void SetUnlocked(CosmeticKind kind, int id);
    static void SetLastSelected(CosmeticKind kind, int id);

private:
    static std::string_view Name(CosmeticKind kind);
};
