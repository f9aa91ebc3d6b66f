// TimeLimitCountdownView: the clock label of a level against the clock and of a rush hour, "MM:SS" of the
// seconds left. It slides in from the right when shown (to anchored X 0 over 0.5 s) and out to the right
// when hidden (to anchored X 300), and is inactive once out.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <string>

namespace engine {
class Label;
}

class TimeLimitCountdownView : public engine::Component {
public:
    static constexpr float SlideDuration = 0.5f;
    static constexpr float HiddenX = 300.0f;
    // From this many seconds left the time shows in the hurry colour.
    static constexpr int HurrySeconds = 10;

    // Scene-wired: the label that shows the time left.
    engine::Ref<engine::Label> label;
    engine::Color calmColor = engine::Color::White();
    engine::Color hurryColor = engine::Color::FromHex("#FF9E80");

    // Minutes and seconds, both two digits: 62 → "01:02", 5 → "00:05"; below 0 shows "00:00".
    static std::string Format(int seconds);

    // Shows the label with `seconds` at once and slides it in.
    void Show(int seconds);
    // Writes `seconds` into the label, in the hurry colour for the last ten.
    void Render(int seconds);
    // Slides it out; then it is inactive.
    void Hide();
    // Shown, or sliding in (not hidden since).
    bool IsShown() const { return _shown; }

private:
    bool _shown = false;
};
