// A developer button that moves the saved progress to the start of the next day. The running game keeps
// its own day and level: the skip shows at the next start of the application.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

#include <string>

class DaySkipper : public engine::Component {
public:
    // Raised with the button's new text whenever it changes; the scene shows it on the button's label.
    engine::Event<const std::string&> onLabelChanged;

    // "Skip to day {0}" with the saved day + 1.
    std::string LabelText() const;
    // Bound to the button.
    void HandleSkipDayTapped();

protected:
    void Start() override;
};
