// Which of the town's buttons are on screen.
#include "game/town/ButtonRenderer.h"

#include "game/town/PlotOwnershipManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"

// Shows the buy button and the upgrade buttons as opposites of each other, reading the saved
// ownership anew shortly after the start and on each ownership event.
void ButtonRenderer::Start() {
    engine::tween::DelayedCall(*this, FirstDrawDelay, [this] { Render(); });
    if (plotOwnershipManager)
        plotOwnershipManager->OnOwnershipUpdated.AddListener(*this, [this] { Render(); });
}

void ButtonRenderer::Render() {
    const bool owned = PlotOwnershipManager::OwnsPlot();
    if (bgnButton)
        bgnButton->SetActive(!owned);
    // Empty entries in the list are skipped.
    for (const auto& button : stdButtons)
        if (button)
            button->SetActive(owned);
}
