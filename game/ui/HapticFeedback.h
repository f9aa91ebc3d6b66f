// HapticFeedback: the short vibrations of taps and rewards, honouring the player's haptics setting.
//
// The desktop has no vibration motor: a tap that would be felt is counted (so the game's rhythm of taps
// can be checked) and the first one writes a warning that haptics are not available here.
#pragma once

#include <cstdint>

enum class HapticStrength { Light, Medium, Heavy };

class HapticFeedback {
public:
    // One tap, when the haptics setting of ApplicationManager is on (on when there is no manager).
    static void Play(HapticStrength strength);
    // Taps played since start-up (or the last ResetCount).
    static std::uint64_t PlayedCount() { return _played; }
    static void ResetCount() { _played = 0; }

private:
    static std::uint64_t _played;
    static bool _warned;
};
