// The event panel.
#include "game/liveops/EventProgressionView.h"

#include "game/liveops/EventProgressionAnnouncedView.h"
#include "game/liveops/EventProgressionStartedView.h"
#include "platform/engine/SceneObject.h"

// Picks the child panel to draw from the model's dynamic type. Both children are switched off
// first, then the matching one is filled and switched on. The outcome stays in _hasEvent, which
// keeps ShowWithMenu from fading in an empty panel when the menu returns.
void EventProgressionView::Render(std::shared_ptr<const EventProgressionViewModel> model) {
    if (Announced)
        Announced->GetSceneObject().SetActive(false);
    if (Started)
        Started->GetSceneObject().SetActive(false);
    _hasEvent = false;
    // A null model leaves the fade state alone, whereas a model of neither kind below hides the
    // panel.
    if (!model)
        return;
    if (const auto* announced = dynamic_cast<const AnnouncedEventProgressionViewModel*>(model.get())) {
        _hasEvent = true;
        if (Announced) {
            Announced->Render(*announced);
            Announced->GetSceneObject().SetActive(true);
        }
        Show();
        return;
    }
    if (const auto* started = dynamic_cast<const StartedEventProgressionViewModel*>(model.get())) {
        _hasEvent = true;
        if (Started) {
            Started->Render(*started);
            // The previous forward goes first; otherwise a second Render would make one tap raise
            // OnClaimed twice.
            Started->OnClaimTapped.RemoveListener(_claimForward);
            _claimForward =
                Started->OnClaimTapped.AddListener(*this, [this](int step) { OnClaimed.Invoke(step); });
        }
        Show();
        return;
    }
    // Nothing to show.
    Hide();
}

void EventProgressionView::ShowWithMenu() {
    if (_hasEvent)
        Show();
}

void EventProgressionView::HideWithMenu() {
    if (IsShown())
        Hide();
}
