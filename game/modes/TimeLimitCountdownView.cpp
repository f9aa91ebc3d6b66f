// The clock label's text and visibility.
#include "game/modes/TimeLimitCountdownView.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Label.h"

#include <fmt/format.h>

std::string TimeLimitCountdownView::Format(int seconds) {
    if (seconds < 0)
        seconds = 0;
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

void TimeLimitCountdownView::Show(int seconds) {
    GetSceneObject().SetActive(true);
    Render(seconds);
}

void TimeLimitCountdownView::Render(int seconds) {
    if (label)
        label->text = Format(seconds);
}

void TimeLimitCountdownView::Hide() {
    GetSceneObject().SetActive(false);
}
