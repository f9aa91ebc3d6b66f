// Where a chest key lies: on that day and level, in the drawer slot at registerIndex (banknote slots 0–4).
#pragma once

struct KeyConfig {
    int registerIndex = 0;
    int day = 1;   // 1-based
    int level = 1; // 1-based, within the day

    friend bool operator==(const KeyConfig&, const KeyConfig&) = default;
};
