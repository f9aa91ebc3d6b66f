// EventProgressionAnnouncedView: the event panel before the event starts: its title and "Starts in 3d 10h".
#pragma once

#include "game/liveops/EventProgressionViewModel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Label.h"

class EventProgressionAnnouncedView : public engine::Component {
public:
    // Scene-wired.
    engine::Ref<engine::Label> Title;
    engine::Ref<engine::Label> Body;

    // Writes the texts; the time left is drawn once and does not count down.
    void Render(const AnnouncedEventProgressionViewModel& model);
};
