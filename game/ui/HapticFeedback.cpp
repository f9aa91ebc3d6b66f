// Haptic taps: the setting's check, and the desktop's stand-in for the motor.
#include "game/ui/HapticFeedback.h"

#include "game/level/ApplicationManager.h"
#include "platform/base/Log.h"

// Counts taps instead of vibrating. Both Play overloads go through Allowed, which does more than
// check: each granted call raises the count and the first one logs the warning, so it must run
// once per tap.
std::uint64_t HapticFeedback::_played = 0;
bool HapticFeedback::_warned = false;
std::optional<HapticPattern> HapticFeedback::_lastPattern;

bool HapticFeedback::Allowed() {
    if (ApplicationManager::instance && !ApplicationManager::instance->IsHapticEnabled())
        return false;
    ++_played;
    if (!_warned) {
        _warned = true;
        engine::Log::Warning("Haptic feedback is not available on this device");
    }
    return true;
}

void HapticFeedback::Play(HapticStrength) {
    Allowed();
}

void HapticFeedback::Play(HapticPattern pattern) {
    // A pattern blocked by the setting leaves the last one unchanged.
    if (Allowed())
        _lastPattern = pattern;
}
