// TimeLimitCountdownView: the clock label of a level against the clock, "MM:SS" of the seconds left.
#pragma once

#include "platform/engine/Component.h"

#include <string>

namespace engine {
class Label;
}

class TimeLimitCountdownView : public engine::Component {
public:
    // Scene-wired: the label that shows the time left.
    engine::Ref<engine::Label> label;

    // Minutes and seconds, both two digits: 62 → "01:02", 5 → "00:05"; below 0 shows "00:00".
    static std::string Format(int seconds);

    // Shows the label with `seconds` at once.
    void Show(int seconds);
    // Writes `seconds` into the label.
    void Render(int seconds);
    void Hide();
};
