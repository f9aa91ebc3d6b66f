// EventsInitialiser: prepares the timed events once, when the start-up scene creates it.
#pragma once

#include "platform/engine/Component.h"

class EventsInitialiser : public engine::Component {
protected:
    void Awake() override;
};
