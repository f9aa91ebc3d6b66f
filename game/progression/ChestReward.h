// What one opened chest gives: cash, a money skin, a background skin or a drawer skin.
#pragma once

#include "platform/ui/Sprite.h"

// The numbers are the saved and reported ones.
enum class RewardType { MoneyIncome = 0, MoneyTexture = 1, EnvironmentTexture = 2, CashRegister = 3 };

struct ChestReward {
    RewardType type = RewardType::MoneyIncome;
    // An amount of cash (MoneyIncome), otherwise the id of the skin.
    int value = 0;
    engine::Sprite image;
};
