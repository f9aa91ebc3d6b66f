// The exchange lesson's panel on the hand's overlay: page 1 (a card over the dimmed game, the circled
// count of the missing banknote, Next) and page 2 (a caption between the customer and the drawer, arrows
// between the two compartments). Page 2 catches no touches.
#pragma once

namespace engine {
class Transform;
}
class MoneyExchangeTutorialView;

// Builds the panel, hidden, under the overlay `canvas` (before the hand, which is drawn over it).
MoneyExchangeTutorialView& BuildMoneyExchangeTutorialView(engine::Transform& canvas);
