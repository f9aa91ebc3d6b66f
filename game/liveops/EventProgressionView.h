// EventProgressionView: the main menu's event panel, at the menu's left, shown and hidden with the menu's
// side elements. It draws the view model the level scene chose: nothing (the panel stays hidden), the
// announced event, or the running event, whose claims it passes on through OnClaimed.
//
// The panel is drawn once per load of the level scene; a claim does not redraw it.
#pragma once

#include "game/liveops/EventProgressionViewModel.h"
#include "game/ui/FadeInOutBehaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

#include <memory>

class EventProgressionAnnouncedView;
class EventProgressionStartedView;

class EventProgressionView : public FadeInOutBehaviour {
public:
    // Scene-wired.
    engine::Ref<EventProgressionAnnouncedView> Announced;
    engine::Ref<EventProgressionStartedView> Started;

    // Raised with the step index when a running event's step is claimed.
    engine::Event<int> OnClaimed;

    void Render(std::shared_ptr<const EventProgressionViewModel> model);
    // With the menu's side elements: only while there is an event to show.
    void ShowWithMenu();
    void HideWithMenu();
    // An announced or running event is drawn.
    bool HasEvent() const { return _hasEvent; }

private:
    bool _hasEvent = false;
    engine::ListenerId _claimForward = 0;
};
