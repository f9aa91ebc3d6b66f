// Haptic taps: the setting's check, and the desktop's stand-in for the motor.
#include "game/ui/HapticFeedback.h"

#include "game/level/ApplicationManager.h"
#include "platform/base/Log.h"

std::uint64_t HapticFeedback::_played = 0;
bool HapticFeedback::_warned = false;

void HapticFeedback::Play(HapticStrength) {
    if (ApplicationManager::instance && !ApplicationManager::instance->IsHapticEnabled())
        return;
    ++_played;
    if (!_warned) {
        _warned = true;
        engine::Log::Warning("Haptic feedback is not available on this device");
    }
}
