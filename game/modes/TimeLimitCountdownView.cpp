// The clock label's text and slides.
#include "game/modes/TimeLimitCountdownView.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTweens.h"

#include <fmt/format.h>

// Writes seconds as clock text and slides the label in and out. Show and Hide both kill the
// object's running slide first, so the latest call decides where the label ends.
std::string TimeLimitCountdownView::Format(int seconds) {
    if (seconds < 0)
        seconds = 0;
    // Two digits are a minimum, not a limit: 6000 seconds give "100:00".
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

void TimeLimitCountdownView::Show(int seconds) {
    engine::SceneObject& object = GetSceneObject();
    auto* rect = GetComponent<engine::UiRect>();
    // The slide belongs to the object: a new one replaces a slide still running.
    engine::tween::Kill(object);
    // Only an inactive label starts from HiddenX; one caught sliding out turns back from where it
    // is.
    if (rect && !object.ActiveSelf())
        rect->SetAnchoredPositionX(HiddenX);
    _shown = true;
    object.SetActive(true);
    Render(seconds);
    if (rect)
        engine::tween::AnchorPositionX(*rect, 0, SlideDuration);
}

void TimeLimitCountdownView::Render(int seconds) {
    if (!label)
        return;
    label->text = Format(seconds);
    label->color = seconds <= HurrySeconds ? hurryColor : calmColor;
}

void TimeLimitCountdownView::Hide() {
    // Cleared before the slide, so IsShown is already false while the label still moves out.
    _shown = false;
    engine::SceneObject& object = GetSceneObject();
    auto* rect = GetComponent<engine::UiRect>();
    engine::tween::Kill(object);
    // With nothing to slide, the object is switched off at once.
    if (!rect || !object.ActiveSelf()) {
        object.SetActive(false);
        return;
    }
    engine::tween::AnchorPositionX(*rect, HiddenX, SlideDuration).OnComplete([this] {
        GetSceneObject().SetActive(false);
    });
}
