// The rate-us panel.
#include "game/ui/RateUsPanel.h"

#include "game/ui/ButtonExtensions.h"
#include "platform/base/Log.h"
#include "platform/services/DeviceInfo.h"
#include "platform/ui/Label.h"

// Fills the wired texts before the base class starts the fade, and answers both buttons by hiding;
// the rate button then also goes on to the store page line.
void RateUsPanel::Show(std::function<void()> onShown) {
    if (title)
        title->text = Localiser::Get(LocalisationKey::RATE_US_BODY);
    if (rateButton)
        ButtonExtensions::Localise(*rateButton, LocalisationKey::RATE_US_BUTTON);
    FadeInOutBehaviour::Show(std::move(onShown));
}

void RateUsPanel::HandleRateTapped() {
    Hide();
    OpenStorePage(engine::DeviceInfo::ApplicationIdentifier());
}

void RateUsPanel::HandleExitTapped() {
    Hide();
}

// Only builds the text, so it can be had without writing a log entry.
std::string RateUsPanel::StorePageLine(std::string_view applicationIdentifier) {
    return "Opening the store page of " + std::string(applicationIdentifier);
}

void RateUsPanel::OpenStorePage(std::string_view applicationIdentifier) {
    engine::Log::Info(StorePageLine(applicationIdentifier));
}
