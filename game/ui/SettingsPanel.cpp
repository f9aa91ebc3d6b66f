// The settings panel.
#include "game/ui/SettingsPanel.h"

#include "game/level/ApplicationManager.h"
#include "game/services/AudioController.h"
#include "game/ui/SettingsConfigButton.h"
#include "platform/base/Log.h"

namespace {
// Edits working copies of the two settings: Show loads them, each tap flips one and redraws the
// switches, and the exit handler hands both to their managers before hiding. A missing manager is
// skipped, and its flag then keeps the value it had.
const char* FlagText(bool flag) {
    return flag ? "True" : "False";
}
} // namespace

void SettingsPanel::Show(std::function<void()> onShown) {
    if (ApplicationManager::instance)
        isHapticEnabled = ApplicationManager::instance->IsHapticEnabled();
    if (AudioController::instance)
        isSoundEnabled = AudioController::instance->IsSoundEnabled;
    // Must follow the loading above, or the switches would show the flags of the previous opening.
    Redraw();
    FadeInOutBehaviour::Show(std::move(onShown));
    OnOpened.Invoke();
}

void SettingsPanel::HandleHapticTapped() {
    // Only the working copy changes here; the manager gets the value at the exit.
    isHapticEnabled = !isHapticEnabled;
    Redraw();
}

void SettingsPanel::HandleSoundTapped() {
    isSoundEnabled = !isSoundEnabled;
    // Reaches the ambience only; SetAudioEnabled is left to the exit handler.
    if (AudioController::instance)
        AudioController::instance->UpdateAmbientSoundStatus(isSoundEnabled);
    Redraw();
}

void SettingsPanel::HandleExitTapped() {
    engine::Log::Info(std::string("Haptic feedback state saved as: ") + FlagText(isHapticEnabled));
    engine::Log::Info(std::string("Sound feedback state saved as: ") + FlagText(isSoundEnabled));
    if (ApplicationManager::instance)
        ApplicationManager::instance->SetHapticEnabled(isHapticEnabled);
    if (AudioController::instance)
        AudioController::instance->SetAudioEnabled(isSoundEnabled);
    Hide();
}

void SettingsPanel::OnHidden() {
    OnClosed.Invoke();
}

void SettingsPanel::Redraw() {
    if (hapticButton)
        hapticButton->UpdateState(isHapticEnabled);
    if (soundButton)
        soundButton->UpdateState(isSoundEnabled);
}
