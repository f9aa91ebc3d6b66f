// RateUsPanel: asks the player to rate the game. The rate button opens the platform store's page of the
// game; either button closes the panel.
#pragma once

#include "game/ui/FadeInOutBehaviour.h"
#include "platform/engine/Object.h"

#include <string>
#include <string_view>

namespace engine {
class Button;
class Label;
} // namespace engine

class RateUsPanel : public FadeInOutBehaviour {
public:
    engine::Ref<engine::Label> title;
    engine::Ref<engine::Button> rateButton;
    engine::Ref<engine::Button> exitButton;

    // Fills the texts, then fades in.
    void Show(std::function<void()> onShown = {}) override;
    // Bound to the buttons.
    void HandleRateTapped();
    void HandleExitTapped();

    // The desktop has no store application: opening the page writes where it would go.
    static void OpenStorePage(std::string_view applicationIdentifier);
    static std::string StorePageLine(std::string_view applicationIdentifier);
};
