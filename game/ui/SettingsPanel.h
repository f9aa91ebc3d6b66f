// SettingsPanel: the haptics and sound switches.
//
// Opening copies the two settings into working flags; each tap flips a flag (the sound switch also turns
// the store ambience on or off at once, so the player hears the choice). Only the exit button stores them:
// haptics through ApplicationManager, sound through AudioController.
#pragma once

#include "game/ui/FadeInOutBehaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class SettingsConfigButton;
namespace engine {
class Button;
} // namespace engine

class SettingsPanel : public FadeInOutBehaviour {
public:
    engine::Ref<SettingsConfigButton> hapticButton;
    engine::Ref<SettingsConfigButton> soundButton;
    // The close button (bound to HandleExitTapped).
    engine::Ref<engine::Button> exitButton;
    bool isHapticEnabled = true;
    bool isSoundEnabled = true;

    // Raised when the panel opens, and once it has faded out after the exit.
    engine::Event<> OnOpened;
    engine::Event<> OnClosed;

    void Show(std::function<void()> onShown = {}) override;
    // Bound to the buttons.
    void HandleHapticTapped();
    void HandleSoundTapped();
    void HandleExitTapped();

protected:
    void OnHidden() override;

private:
    void Redraw();
};
