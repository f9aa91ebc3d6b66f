// The announced event's texts.
#include "game/liveops/EventProgressionAnnouncedView.h"

#include "game/services/Localiser.h"
#include "game/services/TimeSpanExtensions.h"

// Writes the announced event's title and a body that takes the formatted remaining time as its
// argument, skipping a label that is not wired.
void EventProgressionAnnouncedView::Render(const AnnouncedEventProgressionViewModel& model) {
    if (Title)
        Title->text = Localiser::Get(model.Title);
    if (Body)
        Body->text = Localiser::Get(model.Body, TimeSpanExtensions::FormatRemainingTime(model.RemainingTime));
}
