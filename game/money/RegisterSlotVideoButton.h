// The refill overlay of an empty drawer compartment: "watch a video to refill". It only reports taps; the
// refill itself is asked for through the compartment's ClickOnSlot, which every press on it reaches.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class RegisterSlotVideoButton : public engine::Component {
public:
    engine::Event<> onClick;

    // The overlay was tapped.
    void HandleTap() { onClick.Invoke(); }
};
