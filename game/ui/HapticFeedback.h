// HapticFeedback: the short vibrations of taps and rewards, honouring the player's haptics setting.
//
// The desktop has no vibration motor: a tap that would be felt is counted (so the game's rhythm of taps
// can be checked) and the first one writes a warning that haptics are not available here.
#pragma once

#include <cstdint>
#include <optional>

enum class HapticStrength { Light, Medium, Heavy };
// The notification patterns: a scan done, a scan started (a heads-up), a refused move.
enum class HapticPattern { Success, Warning, Failure };

class HapticFeedback {
public:
    // One tap, when the haptics setting of ApplicationManager is on (on when there is no manager).
    static void Play(HapticStrength strength);
    static void Play(HapticPattern pattern);
    // The last pattern played (tests); none before the first.
    static std::optional<HapticPattern> LastPattern() { return _lastPattern; }
    // Taps played since start-up (or the last ResetCount).
    static std::uint64_t PlayedCount() { return _played; }
    static void ResetCount() { _played = 0; }

private:
    static bool Allowed();

    static std::uint64_t _played;
    static std::optional<HapticPattern> _lastPattern;
    static bool _warned;
};
